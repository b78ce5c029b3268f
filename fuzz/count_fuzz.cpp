// Feeds arbitrary bytes to read_count as standard input and checks its
// contract against an independent reading: the input is accepted exactly
// when its first white-space-delimited word is an optional sign and decimal
// digits within the signed 64-bit range, and then with strtoll's value; the
// word kept for messages is the start of that word.
#include "count.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool space(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool sign_and_digits(const std::string &w)
{
    std::size_t i = (!w.empty() && (w[0] == '+' || w[0] == '-')) ? 1 : 0;
    if (i == w.size()) {
        return false;
    }
    for (; i < w.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(w[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string input(reinterpret_cast<const char *>(data), size);

    std::size_t begin = 0;
    while (begin < input.size() && space(input[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < input.size() && !space(input[end])) {
        ++end;
    }
    std::string word = input.substr(begin, end - begin);

    count_result want = count_result::ok;
    long long want_value = 0;
    if (word.empty()) {
        want = count_result::missing;
    } else if (!sign_and_digits(word)) {
        want = count_result::not_number;
    } else {
        errno = 0;
        want_value = std::strtoll(word.c_str(), nullptr, 10);
        if (errno == ERANGE) {
            want = count_result::out_of_range;
        }
    }

    std::FILE *in = fmemopen(input.data(), input.size(), "r");
    if (in == nullptr) {
        std::abort();
    }
    long long value = 0;
    int error = 0;
    count_word shown{};
    count_result got = read_count(in, value, error, shown);
    std::fclose(in);
    if (got != want || (got == count_result::ok && value != want_value)) {
        std::abort();
    }
    // The word shown in a message is the start of the word, cut exactly
    // where it is longer than what can be shown.
    std::size_t room = sizeof shown.text;
    if (shown.length > room || shown.cut != (word.size() > room) ||
        word.compare(0, shown.length, shown.text, shown.length) != 0 ||
        shown.length != (word.size() < room ? word.size() : room)) {
        std::abort();
    }
    return 0;
}
