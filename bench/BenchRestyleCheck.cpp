// korvelin-bench restyle-check [--edits N] [--size BYTES] [--seed S]
// [--lexer NAME] [--long-line] [FILE...]: for every lexer configuration the
// program can apply (each catalogue lexer with each dialect and the keyword
// lists of a built-in scheme), a text of about BYTES (40,000 by default) made
// of the lexer's test samples and the given files, then N random edits (1,000
// by default) of 1-20 bytes, each styled as a view styles it and compared with
// a fresh pass over the edited text. With --long-line the text holds two
// lines of BYTES (by default the tests' length, past the distance from which
// styling resumes inside a line by a step of the restyle past an edit) made
// of the samples' lines, one of those a pass leaves outside every construct
// and one of any, styled to stops anywhere in them and past each resume
// point, and edited above, inside and below them. One line per configuration
// with the count of edits whose styles, line states or fold levels differ,
// and the first. Not a speed figure: a check to run over the whole catalogue.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "BenchRegistry.h"
#include "tests/lexers/LexerRestartSamples.h"
#include "tests/support/RestyleCheck.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;

struct CheckOptions {
    int edits = 1000;
    std::size_t size = 40000;
    bool sizeGiven = false;
    unsigned seed = 1;
    std::string lexer;
    bool longLine = false;
    std::vector<std::string> files;
};

bool ParseOptions(const std::vector<std::string> &args, CheckOptions &options) {
    for (std::size_t i = 0; i < args.size(); i++) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--edits" && hasValue)
            options.edits = std::atoi(args[++i].c_str());
        else if (arg == "--size" && hasValue) {
            options.size = static_cast<std::size_t>(std::atol(args[++i].c_str()));
            options.sizeGiven = true;
        } else if (arg == "--seed" && hasValue)
            options.seed = static_cast<unsigned>(std::atol(args[++i].c_str()));
        else if (arg == "--lexer" && hasValue)
            options.lexer = args[++i];
        else if (arg == "--long-line")
            options.longLine = true;
        else if (!arg.empty() && arg[0] == '-')
            return false;
        else
            options.files.push_back(ReadWholeFile(arg));
    }
    return options.edits > 0;
}

int RunRestyleCheck(const std::vector<std::string> &args) {
    CheckOptions options;
    if (!ParseOptions(args, options)) {
        std::fprintf(stderr, "usage: korvelin-bench restyle-check [--edits N] [--size BYTES] [--seed S] [--lexer NAME] "
                             "[--long-line] [FILE...]\n");
        return 2;
    }
    const double start = Now();
    int configurations = 0;
    int differing = 0;
    long long bytes = 0;
    for (const RestyleCheck::LexerConfiguration &configuration : RestyleCheck::Configurations()) {
        if (!options.lexer.empty() && options.lexer != configuration.record->name)
            continue;
        std::vector<std::string_view> sources(options.files.begin(), options.files.end());
        for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(configuration.record->name))
            sources.emplace_back(sample->text);
        std::mt19937 random(options.seed);
        RestyleCheck::CheckOutcome outcome;
        if (options.longLine) {
            RestyleCheck::ConfiguredLexer configured(configuration);
            const RestyleCheck::LongLineText made = RestyleCheck::MakeLongLineText(
                *configured.lexer, sources, options.sizeGiven ? options.size : RestyleCheck::LongLineBytes, random);
            bytes += static_cast<long long>(made.text.size());
            outcome = RestyleCheck::CheckLongLines(*configured.lexer, made, options.edits, random);
            ResetCppObjectiveCSeenForTesting();
        } else {
            const std::string text = RestyleCheck::RealSizeText(sources, options.size, random);
            bytes += static_cast<long long>(text.size());
            outcome = RestyleCheck::CheckRandomEdits(configuration, text, options.edits, random);
        }
        configurations++;
        differing += outcome.differing != 0;
        std::printf("%s: %d of %d edits differ%s%s\n", configuration.Name().c_str(), outcome.differing, outcome.edits,
                    outcome.differing ? "; first: " : "", outcome.first.c_str());
        std::fflush(stdout);
    }
    char extra[128];
    std::snprintf(extra, sizeof extra, "configurations=%d differing=%d edits_each=%d", configurations, differing,
                  options.edits);
    PrintResult("restyle-check", bytes, Now() - start, extra);
    return differing == 0 ? 0 : 1;
}

const BenchCommand restyleCheckCommand("restyle-check",
                                       "[--edits N] [--size BYTES] [--seed S] [--lexer NAME] [--long-line] [FILE...]",
                                       RunRestyleCheck);

} // namespace

} // namespace Korvelin::Bench
