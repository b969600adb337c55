// Pretty-print and compress against outside judges, where the machine has
// them: python3's json module finds the pretty-printed JSON equal in value to
// the input, and node still accepts real JavaScript files after they are
// pretty-printed. Without the tool the test is skipped.

#include "commands/format/ReformatCode.h"
#include "tests/commands/format/FormatSchemeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;
using Commands::CodeReformat;
using Commands::ReformatCode;
namespace fs = std::filesystem;

bool HaveTool(const std::string &name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Reformatted(Schemes::BuiltinScheme scheme, const std::string &text, CodeReformat kind) {
    FormatSchemeFixture view(scheme, text);
    view.Call(ECM_SET_EOL_MODE, 2);
    view.Call(ECM_SET_USE_TABS, 1);
    ReformatCode(view, view.language, kind);
    return view.Text();
}

std::string FileText(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PutText(const fs::path &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own under the system's temporary folder, removed at the end.
class OracleFolder {
public:
    OracleFolder() {
        path = fs::temp_directory_path() /
               ("korvelin-format-oracle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~OracleFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

TEST(FormatOracle, PrettyPrintedJsonHasTheInputsValueAndCompressesAlike) {
    if (!HaveTool("python3"))
        GTEST_SKIP() << "python3 is not on the path";
    const std::vector<std::string> inputs = {
        R"({"a":{},"b":[],"c":[1,{"d":2}]})",
        R"([1,-2.5e-3,-0,1E+20,true,false,null,"",[],{},[[[]]],{"x":{"y":{"z":[0]}}}])",
        R"({"s":"a \"quoted\" \\ back\/slash","u":"\u00e9\ud83d\ude00","braces":"{[,:]}","c":"// not /* a comment"})",
        "{\n  \"k\" : [ 1 , 2 ] ,\r\n  \"m\" :\t{ \"n\" : \"caf\xC3\xA9\" }\n}\n",
        R"({"":"","key with spaces":[{"a":1},{"b":[2,3,{"c":-4}]}],"n":-12.75})",
    };
    OracleFolder folder;
    int index = 0;
    for (const std::string &input : inputs) {
        SCOPED_TRACE(input);
        const std::string pretty = Reformatted(Schemes::BuiltinJsonDocument, input, CodeReformat::PrettyPrint);
        const fs::path in = folder.path / ("in" + std::to_string(index) + ".json");
        const fs::path out = folder.path / ("out" + std::to_string(index) + ".json");
        index++;
        PutText(in, input);
        PutText(out, pretty);
        const std::string compare = "python3 -c 'import json,sys; a=json.load(open(sys.argv[1],encoding=\"utf-8\")); "
                                    "b=json.load(open(sys.argv[2],encoding=\"utf-8\")); sys.exit(0 if a==b else 1)' " +
                                    in.string() + " " + out.string();
        EXPECT_EQ(std::system(compare.c_str()), 0) << pretty;
        EXPECT_EQ(Reformatted(Schemes::BuiltinJsonDocument, pretty, CodeReformat::Compress),
                  Reformatted(Schemes::BuiltinJsonDocument, input, CodeReformat::Compress));
    }
}

// Real scripts of the machine: the libraries its packages carry.
std::vector<fs::path> RealScripts() {
    std::vector<fs::path> scripts;
    for (const char *folder :
         {"/usr/share/javascript/jquery", "/usr/share/javascript/underscore", "/usr/share/javascript/sphinxdoc"}) {
        std::error_code error;
        if (!fs::is_directory(folder, error))
            continue;
        for (const auto &entry : fs::recursive_directory_iterator(folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".js")
                scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

bool NodeAccepts(const fs::path &script) {
    return std::system(("node --check " + script.string() + " >/dev/null 2>&1").c_str()) == 0;
}

// Pretty-print, like compress, drops the line ends between tokens: a script
// that leaves out semicolons and lets line ends close its statements breaks
// under both. Such a script is told apart by its compressed text failing too;
// every other script must still parse.
TEST(FormatOracle, RealScriptsStillParseAfterPrettyPrinting) {
    if (!HaveTool("node"))
        GTEST_SKIP() << "node is not on the path";
    OracleFolder folder;
    int index = 0;
    int parsed = 0;
    for (const fs::path &script : RealScripts()) {
        SCOPED_TRACE(script.string());
        if (!NodeAccepts(script))
            continue; // not a script node takes as it is (a module, say)
        const std::string text = FileText(script);
        const fs::path out = folder.path / ("script" + std::to_string(index++) + ".js");
        PutText(out, Reformatted(Schemes::BuiltinJavaScript, text, CodeReformat::PrettyPrint));
        if (NodeAccepts(out)) {
            parsed++;
            continue;
        }
        PutText(out, Reformatted(Schemes::BuiltinJavaScript, text, CodeReformat::Compress));
        EXPECT_FALSE(NodeAccepts(out)) << "pretty-printing broke a script that compressing keeps whole";
    }
    if (index > 0)
        EXPECT_GT(parsed, 0);
}

} // namespace
} // namespace Korvelin::CommandsTest
