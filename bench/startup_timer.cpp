// Times programs from exec to the first frame of their first window on the X display in DISPLAY (an Xvfb
// without a window manager), one run of each program a turn, and reports the quartiles of that time, of
// the processor time at that moment and one second later (work moved past the frame still counts), and
// the median peak resident memory. Then, for each program, the median over the turns of its ratio to the
// last program's run in the same turn, with a 95 % interval from drawing the turns again: the runs of a
// turn meet the machine in the same state, so their ratio is steadier than either time. A line
// "ratio PROGRAM MEASURE MEDIAN LOW HIGH" gives a ratio for scripts.
// --save FILE keeps each turn's ratios; --against FILE, a file so saved in another session, adds lines
// "difference PROGRAM MEASURE MEDIAN LOW HIGH": this session's median ratio less that one's, with the
// interval from drawing the turns of both again.
// Usage: startup_timer [--save FILE] [--against FILE] RUNS PROGRAM... YARDSTICK
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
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

struct Interval {
    double median;
    double low;
    double high;
};

// Draws of the turns again, with replacement: the same draws for every measure. The seed is fixed, so
// that the same runs give the same intervals.
std::vector<std::vector<std::size_t>> drawsOfTurns(std::size_t turns, unsigned seed)
{
    std::mt19937 draws(seed);
    std::uniform_int_distribution<std::size_t> turn(0, turns - 1);
    std::vector<std::vector<std::size_t>> resamples(2000, std::vector<std::size_t>(turns));
    for (auto& resample : resamples) {
        for (auto& drawn : resample)
            drawn = turn(draws);
    }
    return resamples;
}

std::vector<double> mediansOfDraws(const std::vector<double>& values, const std::vector<std::vector<std::size_t>>& resamples)
{
    std::vector<double> medians;
    std::vector<double> sample(values.size());
    for (const auto& resample : resamples) {
        for (std::size_t i = 0; i < sample.size(); ++i)
            sample[i] = values[resample[i]];
        medians.push_back(median(sample));
    }
    return medians;
}

Interval intervalOf(double value, const std::vector<double>& drawn)
{
    return {value, quantile(drawn, 0.025), quantile(drawn, 0.975)};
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

// "PROGRAM MEASURE" to that program's ratios to the yardstick, turn by turn.
using TurnRatios = std::map<std::string, std::vector<double>>;

void printDifferences(const TurnRatios& here, std::ifstream& other)
{
    std::printf("this session's median ratio less the other session's, with 95 %% intervals:\n");
    for (std::string line; std::getline(other, line);) {
        std::istringstream fields(line);
        std::string program;
        std::string measure;
        fields >> program >> measure;
        std::vector<double> there;
        for (double ratio = 0; fields >> ratio;)
            there.push_back(ratio);
        const auto found = here.find(program + " " + measure);
        if (found == here.end() || there.empty())
            continue;
        const std::vector<double> drawnHere = mediansOfDraws(found->second, drawsOfTurns(found->second.size(), 20270103));
        const std::vector<double> drawnThere = mediansOfDraws(there, drawsOfTurns(there.size(), 20270104));
        std::vector<double> drawnDifferences;
        for (std::size_t i = 0; i < drawnHere.size(); ++i)
            drawnDifferences.push_back(drawnHere[i] - drawnThere[i]);
        const Interval difference = intervalOf(median(found->second) - median(there), drawnDifferences);
        std::printf("difference %s %s %+.3f %+.3f %+.3f\n", program.c_str(), measure.c_str(), difference.median,
                    difference.low, difference.high);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    std::string savedTo;
    std::string against;
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        if (std::strcmp(argv[first], "--save") == 0)
            savedTo = argv[first + 1];
        else if (std::strcmp(argv[first], "--against") == 0)
            against = argv[first + 1];
        else
            break;
    }
    if (argc - first < 3 || std::atoi(argv[first]) < 1) {
        std::fprintf(stderr, "usage: startup_timer [--save FILE] [--against FILE] RUNS PROGRAM... YARDSTICK\n");
        return 2;
    }
    std::ifstream other;
    if (!against.empty()) {
        other.open(against);
        if (!other) {
            std::fprintf(stderr, "startup_timer: cannot read %s\n", against.c_str());
            return 1;
        }
    }
    const int runs = std::atoi(argv[first]);
    const std::vector<const char*> programs(argv + first + 1, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<double>> memories(programs.size());
    std::vector<std::vector<double>> cpuTimes(programs.size());
    std::vector<std::vector<double>> cpuTimesSecondLater(programs.size());

    Display display;
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            // Each turn starts with another program, so that none always comes first after a pause.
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
    TurnRatios turnRatios;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < yardstick; ++i) {
        for (const auto& measure : measures) {
            const std::string key = std::string(nameOf(programs[i])) + " " + measure.name;
            order.push_back(key);
            for (int turn = 0; turn < runs; ++turn)
                turnRatios[key].push_back(measure.values[i][std::size_t(turn)] / measure.values[yardstick][std::size_t(turn)]);
        }
    }
    std::printf("medians of the ratios to %s's run in the same turn, with 95 %% intervals:\n", nameOf(programs[yardstick]));
    const auto resamples = drawsOfTurns(std::size_t(runs), 20270103);
    for (const std::string& key : order) {
        const Interval ratio = intervalOf(median(turnRatios[key]), mediansOfDraws(turnRatios[key], resamples));
        std::printf("ratio %s %.3f %.3f %.3f\n", key.c_str(), ratio.median, ratio.low, ratio.high);
    }
    if (!savedTo.empty()) {
        std::ofstream saved(savedTo);
        for (const std::string& key : order) {
            saved << key;
            for (const double ratio : turnRatios[key])
                saved << ' ' << ratio;
            saved << '\n';
        }
    }
    if (other.is_open())
        printDifferences(turnRatios, other);
    return 0;
}
