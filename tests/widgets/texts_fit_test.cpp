#include "age_remarks.h"
#include "cut_texts.h"
#include "form1.h"
#include "program_windows_fixture.h"
#include "text_room.h"
#include "verdict_scale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <vector>

namespace {

using TextsFit = ProgramWindows;

QString listed(const std::vector<QString>& texts)
{
    return QStringList(texts.begin(), texts.end()).join(QStringLiteral("\n  "));
}

QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label that took room kept its designed place inside it and took only free room of its window: the
// room it added overlaps no other control, where its design did not already. Returns how many labels
// took room.
int expectRoomTakenOnlyWhereFree(const QWidget& window)
{
    int grown = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QRect designed = designedGeometry(*label);
        const QRect taken = label->geometry();
        if (taken == designed)
            continue;
        ++grown;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(taken.contains(designed));
        if (taken.width() != designed.width()) {
            EXPECT_TRUE(taken.left() >= 0 && taken.right() < window.width());
        }
        if (taken.height() != designed.height()) {
            EXPECT_LT(taken.bottom(), window.height());
        }
        for (const QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* otherLabel = qobject_cast<const QLabel*>(other);
            const bool control = (otherLabel && !otherLabel->text().isEmpty()) ||
                                 qobject_cast<const QPushButton*>(other) || qobject_cast<const QLineEdit*>(other);
            if (other != label && control && !other->isHidden()) {
                EXPECT_EQ(taken.intersected(other->geometry()), designed.intersected(other->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
    return grown;
}

// Every label and button of the three windows and of every box shows its text whole, in the fonts of
// the platform the tests run on (the Windows tests run this on Windows' own text drawing too).
TEST_F(TextsFit, EveryWindowAndBoxShowsItsTextsWhole)
{
    const auto cutAtFirst = cutTexts(*form1);
    EXPECT_TRUE(cutAtFirst.empty()) << "cut in Form1 as it opens:\n  " << listed(cutAtFirst).toStdString();
    std::vector<SeenBox> boxes = answerBoxes([&] { click(form1, "Label1"); });
    const struct {
        QString question;
        QString age;
    } refused[] = {{QString(), QStringLiteral("25")}, {QStringLiteral("Вопрос"), QStringLiteral("0")},
                   {QStringLiteral("Вопрос"), QStringLiteral("сто")}};
    for (const auto& entries : refused) {
        typeInto("Text1", entries.question);
        typeInto("Text2", entries.age);
        for (auto& box : answerBoxes([&] { click(form1, "Command1"); }))
            boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 4u);
    for (const auto& box : boxes)
        EXPECT_TRUE(box.cutTexts.empty()) << "cut in the box \"" << box.prompt.toStdString() << "\":\n  "
                                          << listed(box.cutTexts).toStdString();

    click(form1, "Command2");
    typeInto("Text1", QStringLiteral("Фурбаник"));
    typeInto("Text2", QStringLiteral("25"));
    click(form1, "Command1");
    for (const char* name : {"Form1", "Form3", "Form2"}) {
        QWidget* window = theOnly(name);
        ASSERT_NE(window, nullptr);
        const auto cut = cutTexts(*window);
        EXPECT_TRUE(cut.empty()) << "cut in " << name << ":\n  " << listed(cut).toStdString();
    }
}

// The lines that a consultation writes show each text it can write whole, as the window shows it there:
// every verdict, every age remark (after a two-digit age where the remark follows the age), the line
// of a remark that did not come, and the probability, short, long and tiny.
TEST_F(TextsFit, EveryVerdictRemarkAndProbabilityFitsItsLine)
{
    const auto expectShownWhole = [&](const char* name, const QString& text) {
        auto* line = control<QLabel>(form1, name);
        line->setText(text);
        giveTextRoom(*line);
        EXPECT_TRUE(showsTextWhole(*line)) << name << ": " << text.toStdString();
    };
    for (const QString& number : {QStringLiteral("0"), QStringLiteral("24,800966"), QStringLiteral("111,99999"),
                                  QStringLiteral("0,00012345678")})
        expectShownWhole("Label4", number);
    for (const VerdictRow& row : VerdictScale)
        expectShownWhole("Label8", fromTable(row.verdict));
    for (const AgeRemarkPass& pass : AgeRemarkTable) {
        for (const AgeRemarkRow& row : pass)
            expectShownWhole("Label9", (row.afterAgeText ? QStringLiteral("88") : QString()) + fromTable(row.remark));
    }
    expectShownWhole("Label9", fromTable(RemarkResetLine));
    expectRoomTakenOnlyWhereFree(*form1);
}

// After consultations, with the texts they wrote, and again with every text twice as long, so that
// labels take room at every scale: at 200 % none of the program's own texts needs more than its design.
TEST_F(TextsFit, LabelsTakeOnlyFreeRoomOfTheirWindow)
{
    typeInto("Text2", QStringLiteral("25"));
    for (const QString& question : {QStringLiteral("Вопрос"), QStringLiteral("Другой вопрос"), QStringLiteral("Фурбаник")}) {
        typeInto("Text1", question);
        answerBoxes([&] { click(form1, "Command1"); });
    }
    click(form1, "Command2");
    for (const char* name : {"Form1", "Form3", "Form2"}) {
        SCOPED_TRACE(name);
        QWidget* window = theOnly(name);
        ASSERT_NE(window, nullptr);
        expectRoomTakenOnlyWhereFree(*window);
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            label->setText(label->text() + QLatin1Char(' ') + label->text());
            giveTextRoom(*label);
        }
        EXPECT_GT(expectRoomTakenOnlyWhereFree(*window), 0) << "no label took room, so nothing was checked";
    }
}

// A label whose text is too long for it widens up to the control beside it, then grows down up to the
// control below, and gives the room back when its text fits again.
TEST(TextRoom, ALongTextTakesTheFreeRoomBesideThenBelowAndGivesItBack)
{
    QWidget window;
    window.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("short"), &window);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(10, 10, 100, 20);
    auto* beside = new QPushButton(QStringLiteral("beside"), &window);
    beside->setGeometry(150, 10, 100, 20);
    auto* below = new QPushButton(QStringLiteral("below"), &window);
    below->setGeometry(10, 100, 100, 20);
    giveTextRoom(*label);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));

    label->setText(QStringLiteral("a word ").repeated(40));
    giveTextRoom(*label);
    EXPECT_EQ(label->geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(label->geometry().right(), beside->geometry().left() - 1);
    EXPECT_EQ(label->geometry().bottom(), below->geometry().top() - 1);
    EXPECT_FALSE(showsTextWhole(*label));

    label->setText(QStringLiteral("a few words, which wrap over two lines"));
    giveTextRoom(*label);
    EXPECT_EQ(label->geometry().width(), 140);
    EXPECT_TRUE(showsTextWhole(*label));

    label->setText(QStringLiteral("short"));
    giveTextRoom(*label);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));
}

// Controls drawn edge to edge with a label, as the layouts put a field beside its caption or one
// instruction line under another, share a row or column with it by design: the label takes no room
// past that, though there is free room behind the neighbour.
TEST(TextRoom, ALabelTakesNoRoomPastAControlItTouches)
{
    QWidget window;
    window.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("a word ").repeated(40), &window);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(10, 10, 100, 20);
    auto* field = new QLineEdit(&window);
    field->setGeometry(109, 12, 50, 16);
    auto* below = new QLabel(QStringLiteral("next line"), &window);
    below->setGeometry(10, 29, 100, 20);
    giveTextRoom(*label);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));

    // With the neighbours a pixel apart, the same text takes the free room beside and below.
    field->move(111, 12);
    below->move(10, 31);
    giveTextRoom(*label);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 101, 21));
}

} // namespace

namespace {

// A label exactly as large as its text keeps its design; one a pixel or a few short takes what it lacks
// and no more, and in each case the window shows the text whole. A centred one grows evenly on both
// sides and keeps to one line; how a platform rounds a centred line's width differs (by a pixel under
// Windows' fonts), so its growth is bounded rather than given.
TEST(TextRoom, ALabelExactlyAsLargeAsItsTextKeepsItsDesignAndOneShortTakesWhatItLacks)
{
    const struct {
        Qt::Alignment alignment;
        QSize short_by;
        QMargins taken;
    } cases[] = {
        {Qt::AlignLeft, {0, 0}, {}},
        {Qt::AlignLeft, {1, 0}, {0, 0, 1, 0}},
        {Qt::AlignLeft, {0, 1}, {0, 0, 0, 1}},
        {Qt::AlignHCenter, {0, 0}, {}},
        {Qt::AlignHCenter, {1, 0}, {}},
        {Qt::AlignHCenter, {2, 0}, {}},
        {Qt::AlignHCenter, {3, 0}, {}},
    };
    for (const auto& [alignment, shortBy, taken] : cases) {
        const bool centred = alignment & Qt::AlignHCenter;
        SCOPED_TRACE(testing::Message() << "centred " << centred << ", short by " << shortBy.width() << "x" << shortBy.height());
        QWidget window;
        window.resize(400, 200);
        auto* label = new QLabel(QStringLiteral("Вероятность того, что ваше желание сбудется:"), &window);
        label->setWordWrap(true);
        label->setAlignment(alignment | Qt::AlignTop);
        const QSize text = label->fontMetrics()
                               .boundingRect(QRect(0, 0, 1000, 1000), int(label->alignment()) | Qt::TextWordWrap, label->text())
                               .size();
        const QRect designed(QPoint(50, 50), text - shortBy);
        label->setGeometry(designed);
        window.show();
        giveTextRoom(*label);
        const QRect given = label->geometry();
        if (!centred || shortBy.isNull()) {
            EXPECT_EQ(given, designed + taken);
        } else {
            EXPECT_EQ(designed.left() - given.left(), given.right() - designed.right());
            EXPECT_EQ(given.top(), designed.top());
            EXPECT_EQ(given.height(), designed.height());
            EXPECT_LE(given.width(), designed.width() + shortBy.width() + 2);
        }
        EXPECT_TRUE(showsTextWhole(*label));
    }
}

} // namespace
