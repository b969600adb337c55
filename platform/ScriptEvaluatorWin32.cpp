// The system's JavaScript engine through the Active Scripting interfaces. The
// engine is created on a worker thread of its own (own apartment), told that
// its script is untrusted before it is initialised, and given the text as an
// expression; the calling thread keeps dispatching its messages meanwhile.
// At the time limit the script is interrupted and its result, if any, is not
// used; an engine that does not stop is left to its thread, and no other
// evaluation starts while it runs. The program's commands run this inside
// the evaluation child (ScriptChildProcessWin32.cpp), which is ended
// whether or not the engine stops.
#include "platform/ScriptEngineWin32.h"
#include "platform/ScriptEvaluator.h"
#include "platform/WaitDispatchingWin32.h"

#include <windows.h>

#include <activscp.h>
#include <objsafe.h>

#include <functional>
#include <memory>
#include <mutex>

namespace Tessera::Platform {

namespace {

// The newer engine first, then whatever the system registers as "JavaScript".
constexpr CLSID NewerJavaScriptEngine = {0x1B7CD997, 0xE5FF, 0x4932, {0xA7, 0xA6, 0x2A, 0x9E, 0x63, 0x6D, 0xA3, 0x85}};
constexpr LCID UserDefaultLocale = 0x400;
// How long an interrupted engine gets to come back before it is left alone.
constexpr DWORD InterruptGraceMilliseconds = 1000;

// What the caller and the worker share; the worker holds its own reference,
// so a worker left running never writes into freed memory.
struct Evaluation {
    std::u16string text;
    ScriptOutcome outcome;
    std::mutex engineGuard;
    IActiveScript *engine = nullptr; // set while the script may run
    // Told, on the worker, as the engine is about to start the script.
    std::function<void()> onStart;
    HANDLE started = nullptr;
    HANDLE done = nullptr;
    ~Evaluation() {
        if (started)
            CloseHandle(started);
        if (done)
            CloseHandle(done);
    }
};

// Answers the engine's questions for one evaluation and keeps its error.
class ScriptSite final : public IActiveScriptSite {
public:
    explicit ScriptSite(ScriptOutcome &outcome) : outcome(outcome) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IActiveScriptSite)) {
            *object = static_cast<IActiveScriptSite *>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the worker's stack for one evaluation.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetLCID(LCID *locale) override {
        if (!locale)
            return E_POINTER;
        *locale = UserDefaultLocale;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR, DWORD, IUnknown **item, ITypeInfo **info) override {
        if (item)
            *item = nullptr;
        if (info)
            *info = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR *version) override {
        if (version)
            *version = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT *, const EXCEPINFO *) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError *error) override {
        EXCEPINFO exception{};
        if (!error || FAILED(error->GetExceptionInfo(&exception)))
            return S_OK;
        if (exception.pfnDeferredFillIn)
            exception.pfnDeferredFillIn(&exception);
        if (exception.bstrDescription && SysStringLen(exception.bstrDescription) > 0) {
            outcome.kind = ScriptOutcome::Kind::Error;
            outcome.error.description.assign(reinterpret_cast<const char16_t *>(exception.bstrDescription),
                                             SysStringLen(exception.bstrDescription));
            DWORD context = 0;
            ULONG line = 0;
            LONG column = 0;
            if (SUCCEEDED(error->GetSourcePosition(&context, &line, &column))) {
                outcome.error.line = static_cast<long>(line);
                outcome.error.column = column;
            }
        }
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEnterScript() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnLeaveScript() override { return S_OK; }

private:
    ScriptOutcome &outcome;
};

// Releases a COM pointer when the scope ends.
template <typename Interface>
struct Released {
    Interface *pointer = nullptr;
    ~Released() {
        if (pointer)
            pointer->Release();
    }
    Released() = default;
    Released(const Released &) = delete;
    Released &operator=(const Released &) = delete;
};

bool CreateEngine(Released<IActiveScript> &engine) {
    if (SUCCEEDED(CoCreateInstance(NewerJavaScriptEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IActiveScript,
                                   reinterpret_cast<void **>(&engine.pointer))))
        return true;
    CLSID registered{};
    return SUCCEEDED(CLSIDFromProgID(L"JavaScript", &registered)) &&
           SUCCEEDED(CoCreateInstance(registered, nullptr, CLSCTX_INPROC_SERVER, IID_IActiveScript,
                                      reinterpret_cast<void **>(&engine.pointer)));
}

// An object's value is what its toString method gives.
void ObjectToString(VARIANT &value) {
    if (value.vt != VT_DISPATCH || !value.pdispVal)
        return;
    wchar_t name[] = L"toString";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    if (FAILED(value.pdispVal->GetIDsOfNames(IID_NULL, names, 1, UserDefaultLocale, &id)))
        return;
    DISPPARAMS none{};
    VARIANT text;
    VariantInit(&text);
    if (SUCCEEDED(
            value.pdispVal->Invoke(id, IID_NULL, UserDefaultLocale, DISPATCH_METHOD, &none, &text, nullptr, nullptr))) {
        VariantClear(&value);
        value = text;
    }
}

void Evaluate(Evaluation &evaluation) {
    ScriptOutcome &outcome = evaluation.outcome;
    Released<IActiveScript> engine;
    if (!CreateEngine(engine))
        return;
    // An engine that cannot be told its script is untrusted does not run it.
    Released<IObjectSafety> safety;
    if (FAILED(engine.pointer->QueryInterface(IID_IObjectSafety, reinterpret_cast<void **>(&safety.pointer))) ||
        FAILED(safety.pointer->SetInterfaceSafetyOptions(__uuidof(IActiveScriptParse), INTERFACESAFE_FOR_UNTRUSTED_DATA,
                                                         INTERFACESAFE_FOR_UNTRUSTED_DATA)))
        return;
    ScriptSite site(outcome);
    Released<IActiveScriptParse> parser;
    if (FAILED(engine.pointer->SetScriptSite(&site)) ||
        FAILED(
            engine.pointer->QueryInterface(__uuidof(IActiveScriptParse), reinterpret_cast<void **>(&parser.pointer))) ||
        FAILED(parser.pointer->InitNew())) {
        engine.pointer->Close();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(evaluation.engineGuard);
        evaluation.engine = engine.pointer;
    }
    // The time limit counts from here: what came before was the engine's own start.
    if (evaluation.onStart)
        evaluation.onStart();
    SetEvent(evaluation.started);
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    const std::wstring text(evaluation.text.begin(), evaluation.text.end());
    const HRESULT parsed = parser.pointer->ParseScriptText(text.c_str(), nullptr, nullptr, nullptr, 0, 0,
                                                           SCRIPTTEXT_ISEXPRESSION, &result, &exception);
    {
        const std::lock_guard<std::mutex> lock(evaluation.engineGuard);
        evaluation.engine = nullptr;
    }
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    if (SUCCEEDED(parsed) && outcome.kind != ScriptOutcome::Kind::Error) {
        ObjectToString(result);
        if (SUCCEEDED(VariantChangeType(&result, &result, 0, VT_BSTR))) {
            outcome.kind = ScriptOutcome::Kind::Value;
            if (result.bstrVal)
                outcome.value.assign(reinterpret_cast<const char16_t *>(result.bstrVal), SysStringLen(result.bstrVal));
        }
    }
    VariantClear(&result);
    engine.pointer->Close();
}

DWORD WINAPI EvaluationThread(void *parameter) {
    const std::unique_ptr<std::shared_ptr<Evaluation>> held(static_cast<std::shared_ptr<Evaluation> *>(parameter));
    Evaluation &evaluation = **held;
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        Evaluate(evaluation);
        CoUninitialize();
    }
    SetEvent(evaluation.done);
    return 0;
}

class ActiveScriptEvaluator final : public ScriptEvaluator {
public:
    ScriptOutcome EvaluateExpression(std::u16string_view text) override { return EvaluateTellingStart(text, {}); }

    ScriptOutcome EvaluateTellingStart(std::u16string_view text, std::function<void()> onStart) {
        // The messages dispatched while a script runs may ask for another;
        // and while an engine that ignored the interrupt still runs, no
        // second one joins it.
        if (running || (leftRunning && WaitForSingleObject(leftRunning->done, 0) != WAIT_OBJECT_0))
            return {};
        leftRunning.reset();
        running = true;
        const ScriptOutcome outcome = Run(text, std::move(onStart));
        running = false;
        return outcome;
    }

private:
    ScriptOutcome Run(std::u16string_view text, std::function<void()> onStart) {
        auto evaluation = std::make_shared<Evaluation>();
        evaluation->text.assign(text);
        evaluation->onStart = std::move(onStart);
        evaluation->started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        evaluation->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!evaluation->started || !evaluation->done)
            return {};
        auto *held = new std::shared_ptr<Evaluation>(evaluation);
        const HANDLE thread = CreateThread(nullptr, 0, EvaluationThread, held, 0, nullptr);
        if (!thread) {
            delete held;
            return {};
        }
        CloseHandle(thread);
        if (WaitForScriptEnd(evaluation->done, evaluation->started))
            return evaluation->outcome;
        {
            const std::lock_guard<std::mutex> lock(evaluation->engineGuard);
            if (evaluation->engine) {
                EXCEPINFO reason{};
                evaluation->engine->InterruptScriptThread(SCRIPTTHREADID_ALL, &reason, 0);
            }
        }
        if (!WaitDispatching(evaluation->done, GetTickCount64() + InterruptGraceMilliseconds))
            leftRunning = evaluation;
        ScriptOutcome stopped;
        stopped.kind = ScriptOutcome::Kind::TimedOut;
        return stopped;
    }

    bool running = false;
    std::shared_ptr<Evaluation> leftRunning;
};

ActiveScriptEvaluator &TheActiveScriptEvaluator() {
    static ActiveScriptEvaluator evaluator;
    return evaluator;
}

} // namespace

ScriptEvaluator &SystemScriptEvaluator() {
    return TheActiveScriptEvaluator();
}

ScriptOutcome EvaluateWithSystemEngine(std::u16string_view text, std::function<void()> onStart) {
    return TheActiveScriptEvaluator().EvaluateTellingStart(text, std::move(onStart));
}

} // namespace Tessera::Platform
