// Answers the program's questions from a script instead of a message box,
// and remembers what was asked, while it lives.
#pragma once

#include "app/win32/base/MessageBoxes.h"

#include <deque>
#include <initializer_list>
#include <vector>

namespace Korvelin::App::Testing {

class ScriptedMessages {
public:
    explicit ScriptedMessages(std::initializer_list<int> script = {}) : answers(script) {
        previous = SetMessagePresenter([this](HWND, const MessageRequest &request) {
            asked.push_back(request);
            if (answers.empty())
                return IDCANCEL;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~ScriptedMessages() { SetMessagePresenter(previous); }
    // The string ids of the questions asked, in order.
    std::vector<UINT> AskedIds() const {
        std::vector<UINT> ids;
        for (const MessageRequest &request : asked)
            ids.push_back(request.id);
        return ids;
    }
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    std::deque<int> answers; // IDCANCEL once they run out
    std::vector<MessageRequest> asked;

private:
    MessagePresenter previous;
};

} // namespace Korvelin::App::Testing
