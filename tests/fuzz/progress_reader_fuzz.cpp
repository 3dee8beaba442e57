// libFuzzer target on the progress file's reader: any bytes either read as a
// book or are refused, never a crash; a book read is written back as a text
// that reads as the same book; and answers recorded on it (right, wrong, with
// any text) leave a book the reader still takes.
//   make fuzz RUNS=20000000
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quiz/progress.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ardow;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto book = ProgressBook::FromText(bytes);
    if (!book) return 0;
    const std::string text = book->ToText();
    const auto again = ProgressBook::FromText(text);
    Require(again && again->ToText() == text);

    // The writer's side: every item answered wrong, right, wrong and right
    // again, with the input's own bytes as the answer's text, each written
    // and read back.
    ProgressBook more = *again;
    const std::string answer(bytes.substr(0, std::min<std::size_t>(bytes.size(), 2 * kLongestAnswer)));
    for (const bool right : {false, true, false, true}) {
        for (const auto& [key, item] : again->Items()) more.RecordRun(key.quiz, {{key, right, answer}}, "2024-02-29");
        const std::string written = more.ToText();
        const auto back = ProgressBook::FromText(written);
        Require(back && back->ToText() == written);
    }
    return 0;
}
