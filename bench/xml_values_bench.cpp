// Decoding time of XML attribute values full of "&" (each one could begin a
// reference) at two lengths, ten times apart: in linear time the longer takes
// about ten times as long, in quadratic time a hundred. Prints both times and
// their ratio; ends with status 1 when the ratio is beyond 30. Times are the
// best of five runs of processor time.
// Usage: xml_values_bench [shorter length, default 200000]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "backup_index/XmlValues.h"

namespace {

double BestSeconds(std::size_t length) {
    const std::string raw = std::string(length, '&') + ";";
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const std::clock_t begin = std::clock();
        const std::string decoded = xmlvalues::DecodeReferences(raw, false);
        const double seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
        if (decoded.size() != raw.size()) std::abort();
        best = std::min(best, seconds);
    }
    return std::max(best, 1e-6);
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t shorter = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200000;
    const double small = BestSeconds(shorter), large = BestSeconds(shorter * 10);
    const double ratio = large / small;
    std::printf("%zu bytes: %.2f ms; %zu bytes: %.2f ms; ratio %.1f (linear: about 10)\n", shorter, small * 1e3,
                shorter * 10, large * 1e3, ratio);
    return ratio > 30 ? 1 : 0;
}
