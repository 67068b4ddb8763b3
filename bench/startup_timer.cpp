// Times programs from exec to the first frame of their first window on the X display in DISPLAY (an Xvfb
// without a window manager), alternating between them run by run, and reports the quartiles of that
// time, of the processor time at that moment and one second later (work moved past the frame still
// counts), and the median peak resident memory; then the ratio of each program's medians to the last
// one's, with a 95 % interval from resampling the runs, so that a difference of a few per cent can be
// told from noise. A line "ratio PROGRAM MEASURE MEDIAN LOW HIGH" a ratio is there for scripts.
// Usage: startup_timer RUNS PROGRAM... YARDSTICK
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double milliseconds;
    long peakKilobytes;
    double cpuMilliseconds;
    double cpuMillisecondsSecondLater;
};

// The time all the program's threads have run on a processor, which, unlike the time on the clock, does
// not grow while the machine is busy with other work.
double cpuMilliseconds(pid_t pid)
{
    double nanoseconds = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    if (DIR* directory = opendir(tasks.c_str())) {
        while (const dirent* task = readdir(directory)) {
            std::ifstream schedstat(tasks + task->d_name + "/schedstat");
            double running = 0;
            if (schedstat >> running)
                nanoseconds += running;
        }
        closedir(directory);
    }
    return nanoseconds / 1e6;
}

long peakResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::uint8_t damageEvent = 0;

    Display()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "startup_timer: no X display\n");
            std::exit(1);
        }
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "startup_timer: the X server has no DAMAGE extension\n");
            std::exit(1);
        }
        damageEvent = damage->first_event;
        std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }
    ~Display() { xcb_disconnect(connection); }

    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> nextEvent(Clock::time_point deadline)
    {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
                return {event, &std::free};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return {nullptr, &std::free};
            pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left));
        }
    }
};

// Every window the program creates is watched for damage from the moment it exists; the first damage is
// the first frame, since drawing into a window that is not mapped damages nothing.
std::optional<Start> timeOneStart(Display& display, const char* program)
{
    std::vector<xcb_damage_damage_t> damages;
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    std::optional<Start> start;
    const auto deadline = started + std::chrono::seconds(30);
    while (!start) {
        auto event = display.nextEvent(deadline);
        if (!event)
            break;
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            const xcb_damage_damage_t damage = xcb_generate_id(display.connection);
            xcb_damage_create(display.connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(display.connection);
            damages.push_back(damage);
        } else if (type == display.damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            start = Start{elapsed, peakResidentKilobytes(pid), cpuMilliseconds(pid), 0};
        }
    }
    if (start) {
        const auto secondLater = Clock::now() + std::chrono::seconds(1);
        while (display.nextEvent(secondLater)) {
        }
        start->cpuMillisecondsSecondLater = cpuMilliseconds(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    for (const auto damage : damages)
        xcb_damage_destroy(display.connection, damage);
    xcb_flush(display.connection);
    // Let the events of the ended program pass before the next one starts.
    while (display.nextEvent(Clock::now() + std::chrono::milliseconds(100))) {
    }
    return start;
}

// The value below which the given share of the values lie, between the two nearest ones.
double quantile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const double place = share * double(values.size() - 1);
    const auto below = static_cast<std::size_t>(place);
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (place - double(below)) * (values[above] - values[below]);
}

double median(const std::vector<double>& values)
{
    return quantile(values, 0.5);
}

struct Ratio {
    double median;
    double low;
    double high;
};

// The ratio of the medians, and the 2.5 and 97.5 % points of that ratio over runs drawn again with
// replacement (each program's runs on their own, since the runs of one turn are not pairs). The seed is
// fixed, so that the same runs give the same interval.
Ratio ratioOfMedians(const std::vector<double>& values, const std::vector<double>& yardstick)
{
    std::mt19937 draws(20270103);
    std::vector<double> ratios;
    std::vector<double> sample(values.size());
    std::vector<double> yardstickSample(yardstick.size());
    for (int resample = 0; resample < 2000; ++resample) {
        for (auto& value : sample)
            value = values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(draws)];
        for (auto& value : yardstickSample)
            value = yardstick[std::uniform_int_distribution<std::size_t>(0, yardstick.size() - 1)(draws)];
        ratios.push_back(median(sample) / median(yardstickSample));
    }
    return {median(values) / median(yardstick), quantile(ratios, 0.025), quantile(ratios, 0.975)};
}

// A program by its file name, which is what tells the programs apart.
const char* nameOf(const char* program)
{
    const char* slash = std::strrchr(program, '/');
    return slash ? slash + 1 : program;
}

std::string quartiles(const std::vector<double>& values)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f", quantile(values, 0.25), median(values), quantile(values, 0.75));
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_timer RUNS PROGRAM... YARDSTICK\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<const char*> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<double>> memories(programs.size());
    std::vector<std::vector<double>> cpuTimes(programs.size());
    std::vector<std::vector<double>> cpuTimesSecondLater(programs.size());

    Display display;
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            // Each run starts with another program, so that neither always comes first after a pause.
            const std::size_t which = (i + run) % programs.size();
            const auto start = timeOneStart(display, programs[which]);
            if (!start) {
                std::fprintf(stderr, "startup_timer: %s showed no window\n", programs[which]);
                return 1;
            }
            times[which].push_back(start->milliseconds);
            memories[which].push_back(double(start->peakKilobytes));
            cpuTimes[which].push_back(start->cpuMilliseconds);
            cpuTimesSecondLater[which].push_back(start->cpuMillisecondsSecondLater);
        }
    }

    const std::size_t yardstick = programs.size() - 1;
    std::printf("%-34s %24s %24s %24s %12s\n", "program, quartiles of runs", "first frame ms", "CPU ms at frame",
                "CPU ms 1 s later", "peak RSS KiB");
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("%-34s %24s %24s %24s %12.0f\n", nameOf(programs[i]), quartiles(times[i]).c_str(), quartiles(cpuTimes[i]).c_str(),
                    quartiles(cpuTimesSecondLater[i]).c_str(), median(memories[i]));
    }
    const struct {
        const char* name;
        const std::vector<std::vector<double>>& values;
    } measures[] = {{"first-frame", times}, {"cpu-at-frame", cpuTimes}, {"cpu-1-s-later", cpuTimesSecondLater},
                    {"peak-rss", memories}};
    std::printf("ratios of the medians to %s's, with 95 %% intervals:\n", nameOf(programs[yardstick]));
    for (std::size_t i = 0; i < yardstick; ++i) {
        for (const auto& measure : measures) {
            const Ratio ratio = ratioOfMedians(measure.values[i], measure.values[yardstick]);
            std::printf("ratio %s %s %.3f %.3f %.3f\n", nameOf(programs[i]), measure.name, ratio.median, ratio.low, ratio.high);
        }
    }
    return 0;
}
