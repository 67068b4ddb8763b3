// Every float in [0, 112), where every probability lies, written by FormatNumber and read back by
// ParseNumber; prints how many do not come back as the same float. Takes minutes, so it is no test.
#include "number_text.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

int main()
{
    const std::uint32_t end = std::bit_cast<std::uint32_t>(112.0f);
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> wrong{0};
    std::atomic<std::uint32_t> firstWrong{end};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (unsigned worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&, worker] {
            for (std::uint32_t bits = worker; bits < end; bits += workers) {
                const float value = std::bit_cast<float>(bits);
                const auto back = ParseNumber(FormatNumber(value));
                if (!back || std::bit_cast<std::uint32_t>(static_cast<float>(*back)) != bits) {
                    ++wrong;
                    std::uint32_t seen = firstWrong;
                    while (bits < seen && !firstWrong.compare_exchange_weak(seen, bits)) {
                    }
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("%u floats in [0, 112), %llu do not read back as themselves", end, static_cast<unsigned long long>(wrong.load()));
    if (wrong)
        std::printf(" (the first: bits 0x%08x)", firstWrong.load());
    std::printf("; %.0f s on %u threads\n", took.count(), workers);
    return wrong ? 1 : 0;
}
