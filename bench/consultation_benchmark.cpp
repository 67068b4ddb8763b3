// The cost of one press of Start: the consultation alone with a plain window, and through the real main
// window on Qt's offscreen platform, for a question that is answered and for one that is refused.
#include "form1.h"
#include "module1.h"
#include "process_hooks.h"
#include "program_look.h"
#include "texts_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <clocale>

#include <string>

namespace {

struct PlainWindow final : TextsWindow {
    PlainWindow() { ageText = "25"; }
};

// Walks a fixed cycle of values, so that every run draws the same.
struct CyclingChance final : ChanceSource {
    unsigned step = 0;
    void reseed() override {}
    float next() override { return static_cast<float>(++step % 97) / 97.0f; }
};

// Two questions in turn: each is new, since only the one just answered is refused.
const char* const alternatingQuestions[] = {"Сдам ли я экзамен?", "Будет ли завтра дождь?"};

void ConsultationAnswered(benchmark::State& state)
{
    PlainWindow window;
    CyclingChance chance;
    Module1 module(window, chance);
    std::size_t press = 0;
    for (auto _ : state) {
        window.questionText = alternatingQuestions[press++ % 2];
        module.RunConsultation();
        benchmark::DoNotOptimize(window.remarkText);
    }
}
BENCHMARK(ConsultationAnswered);

void ConsultationRefused(benchmark::State& state)
{
    PlainWindow window;
    CyclingChance chance;
    Module1 module(window, chance);
    window.ageText = "120";
    window.questionText = alternatingQuestions[0];
    for (auto _ : state)
        module.RunConsultation();
}
BENCHMARK(ConsultationRefused);

void StartPressAnswered(benchmark::State& state)
{
    Form1 form1;
    form1.show();
    auto* question = form1.findChild<QLineEdit*>(QStringLiteral("Text1"));
    form1.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("25"));
    auto* start = form1.findChild<QPushButton*>(QStringLiteral("Command1"));
    std::size_t press = 0;
    for (auto _ : state) {
        question->setText(QString::fromUtf8(alternatingQuestions[press++ % 2]));
        start->click();
    }
}
BENCHMARK(StartPressAnswered);

// The refusal opens the modal error box; a timer closes it from within its event loop, as a user's OK would.
void StartPressRefused(benchmark::State& state)
{
    Form1 form1;
    form1.show();
    form1.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("120"));
    form1.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QString::fromUtf8(alternatingQuestions[0]));
    auto* start = form1.findChild<QPushButton*>(QStringLiteral("Command1"));
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        start->click();
    }
}
BENCHMARK(StartPressRefused);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication takes the desktop's locale, and the benchmark library reads its times with strtod:
    // under a Russian locale "--benchmark_min_time=0.01" was refused as malformed (a decimal comma), so
    // numbers are read and written the C way, as Qt's documentation advises for POSIX functions.
    std::setlocale(LC_NUMERIC, "C");
    applyProgramLook(application);
    installProcessHooks(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
