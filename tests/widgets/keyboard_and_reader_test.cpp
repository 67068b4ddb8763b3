#include "accessible_role.h"
#include "caption_room_style.h"
#include "form1.h"
#include "program_identity.h"
#include "program_windows_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest/QTest>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && defined(Q_OS_WIN)
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Keyboard = ProgramWindows;
class ScreenReader : public ProgramWindows {
protected:
    // From the main window to About, opened by its button, and back, as the window manager hands the
    // focus over each time.
    void toAboutAndBack()
    {
        activate(form1);
        click(form1, "Command2");
        QWidget* about = theOnly("Form3");
        ASSERT_NE(about, nullptr);
        activate(about);
        activate(form1);
    }
};
using ColourScheme = ProgramWindows;

const QString unchangedProbability = QStringLiteral("Вероятность");

void pressWithFocus(QWidget* control, Qt::Key key)
{
    control->setFocus();
    QTest::keyClick(control, key);
}

TEST_F(Keyboard, EnterPressesTheFocusedButtonAndNothingElse)
{
    for (const auto enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter);
        activate(form1);
        typeInto("Text1", QStringLiteral("Вопрос ") + QString::number(enter));
        typeInto("Text2", QStringLiteral("30"));
        for (const char* field : {"Text1", "Text2"}) {
            for (const auto key : {enter, Qt::Key_Escape}) {
                EXPECT_TRUE(answerBoxes([&] { pressWithFocus(control<QWidget>(form1, field), key); }).empty()) << field;
            }
        }
        EXPECT_EQ(textOf(form1, "Label4"), unchangedProbability);
        EXPECT_TRUE(form1->isVisible());

        EXPECT_TRUE(answerBoxes([&] { pressWithFocus(control<QWidget>(form1, "Command1"), enter); }).empty());
        EXPECT_NE(textOf(form1, "Label4"), unchangedProbability);
        const auto repeat = answerBoxes([&] { pressWithFocus(control<QWidget>(form1, "Command1"), enter); });
        ASSERT_EQ(repeat.size(), 1u);
        EXPECT_EQ(repeat[0].prompt, QStringLiteral("Вы уже задавали этот вопрос больше 1 раза"));

        pressWithFocus(control<QWidget>(form1, "Command2"), enter);
        EXPECT_EQ(openWindows("Form3").size(), 1u);
        for (QWidget* about : openWindows("Form3"))
            about->close();

        for (auto* button : form1->findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        QPointer<Form1> window = form1;
        pressWithFocus(control<QWidget>(form1, "Command3"), enter);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        form1 = new Form1;
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
    }
}

// The instruction lines take no focus, so F1 is the keyboard's way to the hint that clicking them gives.
TEST_F(Keyboard, F1ShowsTheHintFromEveryControlAndTheFocusComesBack)
{
    for (const char* name : {"Command1", "Text1", "Text2", "Command2", "Command3"}) {
        SCOPED_TRACE(name);
        auto* focused = control<QWidget>(form1, name);
        activate(form1);
        focused->setFocus();
        const auto boxes = answerBoxes([&] { QTest::keyClick(focused, Qt::Key_F1); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Фурбаники рулят"));
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("Введите ''Фурбаник'' в желании"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == form1 && QApplication::focusWidget() == focused; }, 2000));
    }
}

// A window that the program opens right after a box has closed keeps the focus when the window manager
// hands it over with a moment between, in which no window has it: the main window, given the focus
// back as the box closed, does not take it again. (The moment is made here by a window that closes.)
TEST_F(Keyboard, AWindowOpenedRightAfterABoxClosedKeepsTheFocus)
{
    answerBoxes([&] { click(form1, "Label1"); });
    click(form1, "Command2");
    QWidget* about = theOnly("Form3");
    ASSERT_NE(about, nullptr);

    QWidget between;
    between.show();
    between.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&between));
    bool mainWindowTookIt = false;
    const QMetaObject::Connection spy = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](const QWindow* focused) {
        mainWindowTookIt = mainWindowTookIt || focused == form1->windowHandle();
    });
    between.hide();
    QTest::qWait(300);
    QObject::disconnect(spy);
    EXPECT_FALSE(mainWindowTookIt);
    EXPECT_NE(QApplication::activeWindow(), form1);
}

// QLineEdit keeps 32,767 characters unless told otherwise; two questions that differ only after that
// would be refused as a repeat.
TEST_F(Keyboard, TheFieldsTakeTextOfAnyLength)
{
    const QString longQuestion(40'000, QChar(u'ж'));
    for (const char* field : {"Text1", "Text2"}) {
        control<QLineEdit>(form1, field)->setText(longQuestion);
        EXPECT_EQ(textOf(form1, field).size(), longQuestion.size()) << field;
    }

    typeInto("Text2", QStringLiteral("30"));
    control<QLineEdit>(form1, "Text1")->setText(longQuestion + QStringLiteral("а"));
    EXPECT_TRUE(answerBoxes([&] { click(form1, "Command1"); }).empty());
    control<QLineEdit>(form1, "Text1")->setText(longQuestion + QStringLiteral("б"));
    EXPECT_TRUE(answerBoxes([&] { click(form1, "Command1"); }).empty());
    const auto repeat = answerBoxes([&] { click(form1, "Command1"); });
    ASSERT_EQ(repeat.size(), 1u);
    EXPECT_EQ(repeat[0].prompt, QStringLiteral("Вы уже задавали этот вопрос больше 1 раза"));
}

// A style that puts icons on the buttons of boxes, as some desktops' styles do (the offscreen
// platform's puts none, so without it the box's own choice could not show).
class IconsOnBoxButtons final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_DialogOkButton)
            return QProxyStyle::standardIcon(which, option, widget);
        QPixmap tick(16, 16);
        tick.fill(Qt::darkGreen);
        return QIcon(tick);
    }
};

// A title bar shows the window's icon and three buttons beside the title; a box narrower than that
// shows its title cut short. The OK button has no icon, even where the desktop's style gives one.
TEST_F(Keyboard, EveryBoxIsWideEnoughForItsTitleAndItsOkButtonHasNoIcon)
{
    QApplication::setStyle(new IconsOnBoxButtons(new CaptionRoomStyle));
    const auto programStyle = qScopeGuard([] { QApplication::setStyle(new CaptionRoomStyle); });
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int iconAndButtons = 4 * 20;

    std::vector<SeenBox> boxes = answerBoxes([&] { click(form1, "Label1"); });
    typeInto("Text1", QString());
    for (auto& box : answerBoxes([&] { click(form1, "Command1"); }))
        boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.title.toStdString());
        EXPECT_GE(box.width, QFontMetrics(titleFont).horizontalAdvance(box.title) + iconAndButtons);
        EXPECT_FALSE(box.okButtonHasIcon);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form1; }, 2000));
}

QAccessibleInterface* readerView(QObject* object)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(view, nullptr);
    return view;
}

// What the program asks a screen reader to speak by itself, which the offscreen platform has no reader
// to pass on to. From Qt 6.8 on that is each announcement. Before, on Windows, each value change that
// carries a text, which Qt's Windows backend raises as a notification for the reader to speak (Qt hands
// events to a test's handler only while accessibility is on, which the offscreen platform turns on only
// when asked); elsewhere, each showing of the notification (which Qt tells a reader as the object
// appearing), with its name.
class SpokenByItself final : public QObject {
public:
    explicit SpokenByItself(QWidget* announcer)
        : announcer_(announcer)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) || defined(Q_OS_WIN)
        listening_ = this;
        QAccessible::installUpdateHandler(&SpokenByItself::hear);
#else
        announcer->installEventFilter(this);
#endif
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && defined(Q_OS_WIN)
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
#endif
    }

    ~SpokenByItself() override
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && defined(Q_OS_WIN)
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) || defined(Q_OS_WIN)
        QAccessible::installUpdateHandler(nullptr);
        listening_ = nullptr;
#endif
    }

    std::vector<QString> texts;

private:
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static void hear(QAccessibleEvent* event)
    {
        if (event->type() != QAccessible::Announcement)
            return;
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        EXPECT_EQ(announcement->politeness(), QAccessible::AnnouncementPoliteness::Polite);
        listening_->texts.push_back(announcement->message());
    }
#elif defined(Q_OS_WIN)
    static void hear(QAccessibleEvent* event)
    {
        if (event->type() != QAccessible::ValueChanged)
            return;
        const QVariant value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        EXPECT_EQ(value.typeId(), QMetaType::QString);
        EXPECT_EQ(event->object(), listening_->announcer_->window());
        listening_->texts.push_back(value.toString());
    }
#else
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* notification = readerView(announcer_);
            EXPECT_EQ(notification->role(), QAccessible::Notification);
            EXPECT_FALSE(notification->state().invisible);
            texts.push_back(notification->text(QAccessible::Name));
        }
        return false;
    }
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) || defined(Q_OS_WIN)
    static inline SpokenByItself* listening_ = nullptr;
#endif
    [[maybe_unused]] QWidget* announcer_;
};

// Each answered press has the answer spoken once, while the focus stays on Start.
TEST_F(ScreenReader, TheAnswerIsSpokenOncePerAnsweredPressWithoutMovingTheFocus)
{
    auto* announcer = form1->findChild<QWidget*>(QStringLiteral("Announcer"));
    ASSERT_NE(announcer, nullptr);
    EXPECT_EQ(announcer->focusPolicy(), Qt::NoFocus);
    const SpokenByItself heard(announcer);

    activate(form1);
    typeInto("Text2", QStringLiteral("30"));
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        typeInto("Text1", QStringLiteral("Вопрос ") + QString::number(press));
        auto* start = control<QWidget>(form1, "Command1");
        start->setFocus();
        answerBoxes([&] { QTest::keyClick(start, Qt::Key_Space); });

        ASSERT_EQ(heard.texts.size(), size_t(press));
        EXPECT_EQ(QApplication::focusWidget(), start);
        const QString spoken = heard.texts.back();
        EXPECT_TRUE(spoken.startsWith(QStringLiteral("Вероятность того, что ваше желание сбудется: ") + textOf(form1, "Label4") +
                                      QLatin1Char('\n')))
            << spoken.toStdString();
        EXPECT_TRUE(spoken.contains(textOf(form1, "Label8")) || textOf(form1, "Label8").startsWith(QLatin1Char(' ')));
        const QString remark = textOf(form1, "Label9");
        EXPECT_EQ(spoken.contains(remark), !remark.startsWith(QLatin1Char('_'))) << remark.toStdString();
        EXPECT_FALSE(spoken.contains(QLatin1Char('_'))) << spoken.toStdString();
    }

    const auto refused = answerBoxes([&] { click(form1, "Command1"); });
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(heard.texts.size(), 2u);
}

// A screen reader reads a box with the text in it that takes no focus; text that takes the focus it
// leaves for when it has it, which a box's prompt never gets from the keyboard.
TEST_F(ScreenReader, EveryBoxsPromptIsReadWithTheBox)
{
    std::vector<SeenBox> boxes = answerBoxes([&] { click(form1, "Label1"); });
    typeInto("Text1", QString());
    for (auto& box : answerBoxes([&] { click(form1, "Command1"); }))
        boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes)
        EXPECT_TRUE(box.promptReadWithBox) << box.title.toStdString();
}

TEST_F(ScreenReader, WindowsPicturesAndStartAreSaidAsWritten)
{
    click(form1, "Command2");
    typeInto("Text1", QStringLiteral("Фурбаник"));
    typeInto("Text2", QStringLiteral("25"));
    click(form1, "Command1");
    const auto about = openWindows("Form3");
    const auto secret = openWindows("Form2");
    ASSERT_EQ(about.size(), 1u);
    ASSERT_EQ(secret.size(), 1u);

    for (QWidget* window : {static_cast<QWidget*>(form1), about.front(), secret.front()}) {
        SCOPED_TRACE(window->objectName().toStdString());
        QAccessibleInterface* view = readerView(window);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->role(), QAccessible::Window);
        EXPECT_EQ(view->text(QAccessible::Name), window->windowTitle());
    }

    // What a reader says of each picture and control that has no text of its own, and of each window
    // besides its title, letter for letter: the user hears these, not the code's names.
    const QString version = QLatin1String(ProgramVersion);
    const struct {
        QWidget* widget;
        QAccessible::Text what;
        QString said;
    } heard[] = {
        {control<QWidget>(form1, "Command1"), QAccessible::Name, QStringLiteral("Пуск")},
        {control<QWidget>(form1, "Background"), QAccessible::Name, QStringLiteral("Хрустальный шар на рассветном небе")},
        {control<QWidget>(about.front(), "Picture1"), QAccessible::Name, QStringLiteral("Хрустальный шар в ночном небе")},
        {control<QWidget>(secret.front(), "Background"), QAccessible::Name, QStringLiteral("Полумесяц в ночном небе")},
        {control<QWidget>(form1, "Label4"), QAccessible::Description, QStringLiteral("Вероятность того, что ваше желание сбудется:")},
        {about.front(), QAccessible::Description,
         QStringLiteral("Версия ") + version + QStringLiteral(". Чем меньше слов ввести, тем точнее угадает!!!!!!!!!!!")},
    };
    for (const auto& [widget, what, said] : heard) {
        SCOPED_TRACE((widget->window()->objectName() + QLatin1Char(' ') + widget->objectName()).toStdString());
        EXPECT_EQ(readerView(widget)->text(what).toStdString(), said.toStdString());
    }
}

// Qt tells a screen reader of a window's activation as the focus leaves or enters the window, with the
// window's active state as it then stands: the window left must be told inactive, and the window entered
// active, or a reader may go back to the window the user has left (Orca 48 does, when busy).
class ToldOnFocusChanges final : public QObject {
public:
    ToldOnFocusChanges() { qApp->installEventFilter(this); }
    ~ToldOnFocusChanges() override { qApp->removeEventFilter(this); }

    // Each change as "Form1 left: inactive", "Form3 entered: active".
    QStringList told;

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() != object || window->objectName().isEmpty())
                continue;
            told.push_back(window->objectName() + (event->type() == QEvent::FocusIn ? " entered: " : " left: ") +
                           (readerView(window)->state().active ? "active" : "inactive"));
        }
        return false;
    }
};

TEST_F(ScreenReader, AWindowIsToldActiveWhenTheFocusEntersItAndInactiveWhenItLeaves)
{
    activate(form1);
    ToldOnFocusChanges focus;
    toAboutAndBack();

    EXPECT_EQ(focus.told.join(", ").toStdString(),
              "Form1 left: inactive, Form3 entered: active, Form3 left: inactive, Form1 entered: active");
}

// What a screen reader hears of the program's windows and boxes, in order, as Qt's bridge to it tells
// them: a window's active state as it stands when the platform's focus enters or leaves the window (that
// is, when such an event reaches the window, past the application's own filters; Qt tells it only of
// what a reader knows as a window), and each activation and deactivation of a window or box by the
// widgets, seen by a filter of the application's as Qt's bridge sees them. A telling repeated at once is
// noted once: Qt tells each change twice. This is a model of the bridge's two ways in, not the bridge:
// program_by_ear.sh judges what Orca says of the same windows.
class ToldOfWindows final : public QObject {
public:
    ToldOfWindows()
        : watcher_(this)
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle())
                window->windowHandle()->installEventFilter(this);
        qApp->installEventFilter(&watcher_);
    }

    ~ToldOfWindows() override { qApp->removeEventFilter(&watcher_); }

    // As "Form3 active", "Form1 inactive".
    QStringList told;

private:
    // Sees every event first: listens on each window as it is shown, and notes the widgets' activations.
    class Watcher final : public QObject {
    public:
        explicit Watcher(ToldOfWindows* reader)
            : reader_(reader)
        {
        }

    private:
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (event->type() == QEvent::Show && object->isWindowType())
                object->installEventFilter(reader_);
            const bool activation =
                event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
            if (activation && event->spontaneous() && object->isWidgetType() &&
                static_cast<QWidget*>(object)->isWindow())
                reader_->note(static_cast<QWidget*>(object), event->type() == QEvent::WindowActivate);
            return false;
        }

        ToldOfWindows* reader_;
    };

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle() == object && readerView(window)->role() == QAccessible::Window)
                note(window, readerView(window)->state().active);
        return false;
    }

    void note(const QWidget* window, bool active)
    {
        const QString name = qobject_cast<const QMessageBox*>(window) ? QStringLiteral("Box") : window->objectName();
        if (name.isEmpty())
            return;
        const QString said = name + (active ? " active" : " inactive");
        if (told.isEmpty() || told.back() != said)
            told.push_back(said);
    }

    Watcher watcher_;
};

// A reader that hears of the window left before it hears of the window entered forgets where the focus
// was, and then reads the window entered as if the focus had been in it all along, leaving out its
// description (Orca 48 and 51 do, whenever they are quick enough to take the first word alone).
TEST_F(ScreenReader, QtsBridgeHearsOfTheWindowEnteredBeforeTheWindowLeft)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Qt's Windows backend tells UI Automation of the window left only as the focus leaves it";
#endif
    activate(form1);
    ToldOfWindows reader;
    toAboutAndBack();

    EXPECT_EQ(reader.told.join(", ").toStdString(), "Form3 active, Form1 inactive, Form1 active, Form3 inactive");
}

// A window or box that closes with the focus in it is told left as it hides, before the window below it
// can be told entered. A reader that takes that word first forgets where the focus was, and takes the
// window below as its active window once it looks for itself (Orca 43 does as it handles a late key):
// it then says the window's button but not the window. It hears nothing of the window that is gone.
TEST_F(ScreenReader, QtsBridgeHearsNothingOfAClosingWindowOrBoxBeforeTheWindowBelow)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Qt's Windows backend tells UI Automation of the window left only as the focus leaves it";
#endif
    activate(form1);
    click(form1, "Command2");
    QWidget* about = theOnly("Form3");
    ASSERT_NE(about, nullptr);
    activate(about);
    {
        ToldOfWindows reader;
        QTest::keyClick(about, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(openWindows("Form3").empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form1; }, 2000));
        EXPECT_EQ(reader.told.join(", ").toStdString(), "Form1 active");
    }
    {
        ToldOfWindows reader;
        const auto boxes = answerBoxes([&] { QTest::keyClick(control<QWidget>(form1, "Command2"), Qt::Key_F1); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form1; }, 2000));
        EXPECT_EQ(reader.told.join(", ").toStdString(), "Box active, Form1 inactive, Form1 active");
    }
}

// A screen reader speaks a window that opens at once, ahead of or over what it was told just before: the
// answer to the keyword is read with the secret window, after its title and before its text, and is not
// announced apart.
TEST_F(ScreenReader, TheKeywordsAnswerIsReadWithTheSecretWindow)
{
    const SpokenByItself heard(form1->findChild<QWidget*>(QStringLiteral("Announcer")));
    typeInto("Text1", QStringLiteral("Фурбаник"));
    typeInto("Text2", QStringLiteral("25"));
    click(form1, "Command1");
    const auto secret = openWindows("Form2");
    ASSERT_EQ(secret.size(), 1u);

    EXPECT_TRUE(heard.texts.empty());
    const QString read = readerView(secret.front())->text(QAccessible::Description);
    EXPECT_TRUE(read.startsWith(QStringLiteral("Вероятность того, что ваше желание сбудется: ") + textOf(form1, "Label4") +
                                QLatin1Char('\n')))
        << read.toStdString();
    for (const char* line : {"Label8", "Label9"})
        EXPECT_EQ(read.contains(textOf(form1, line)), !textOf(form1, line).contains(QLatin1Char('_'))) << line;
    EXPECT_TRUE(read.endsWith(QLatin1Char('\n') + textOf(secret.front(), "Label1"))) << read.toStdString();
    EXPECT_FALSE(read.contains(QLatin1Char('_'))) << read.toStdString();
}

// Qt makes a widget's interface when the widget first reports a change and keeps it until the widget
// goes. One made before a widget of the program's own role had that role would be known by Qt's role,
// or, had it been dropped to make another, leave a screen reader holding an id that names nothing. A
// factory of the test's own counts the questions Qt asks about each widget: Qt 6.4 and 6.8 ask the
// factory installed last first, so it hears of every interface made; later Qt asks the program's first,
// so it hears only of those made while the program's factory had no role for the widget. (Qt 6.11 makes
// interfaces early only while a screen reader listens, which the screen reader test covers.)
class ReaderInterfaces : public ProgramWindows {
protected:
    void SetUp() override
    {
        QAccessible::installFactory(&noteAsked);
        ProgramWindows::SetUp();
    }

    void TearDown() override
    {
        ProgramWindows::TearDown();
        QAccessible::removeFactory(&noteAsked);
        askedFor.clear();
    }

    static QAccessibleInterface* noteAsked(const QString&, QObject* object)
    {
        if (auto* widget = qobject_cast<QWidget*>(object))
            askedFor.emplace_back(widget);
        return nullptr;
    }

    static inline std::vector<QPointer<QWidget>> askedFor;
};

TEST_F(ReaderInterfaces, EveryWindowPictureAndAnnouncerHasOneInterfaceOfItsOwnRole)
{
    click(form1, "Command2");
    typeInto("Text1", QStringLiteral("Фурбаник"));
    typeInto("Text2", QStringLiteral("25"));
    click(form1, "Command1");
    answerBoxes([&] { click(form1, "Label1"); });
    ASSERT_EQ(openWindows("Form3").size(), 1u);
    ASSERT_EQ(openWindows("Form2").size(), 1u);

    std::vector<QWidget*> ownRoles = {form1, theOnly("Form2"), theOnly("Form3"),
                                      control<QWidget>(form1, "Announcer")};
    for (QWidget* window : {static_cast<QWidget*>(form1), theOnly("Form2")})
        ownRoles.push_back(control<QWidget>(window, "Background"));
    // A widget that had its role before anything was asked about it: what one interface made in time
    // costs. A widget may have had none made yet, where Qt makes them only for a listening reader.
    // Qt asks the factory installed last first; were the note not asked before the program's own
    // factory, it would see nothing and every count below would pass without looking.
    QWidget inTime;
    setAccessibleRole(inTime, QAccessible::Window);
    readerView(&inTime);
    const auto questionsForOne = std::count(askedFor.begin(), askedFor.end(), &inTime);
    ASSERT_EQ(questionsForOne, 1) << "the noting factory was not asked first";

    for (QWidget* widget : ownRoles) {
        SCOPED_TRACE((widget->window()->objectName() + QLatin1Char(' ') + widget->objectName()).toStdString());
        EXPECT_LE(std::count(askedFor.begin(), askedFor.end(), widget), questionsForOne);
        EXPECT_NE(readerView(widget)->role(), QAccessible::Client);
    }
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(QColor colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor averageColour(const QImage& image, QRect area)
{
    double red = 0, green = 0, blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red();
            green += pixel.green();
            blue += pixel.blue();
        }
    }
    const double pixels = double(area.width()) * area.height();
    return QColor(int(red / pixels + 0.5), int(green / pixels + 0.5), int(blue / pixels + 0.5));
}

// Where a label draws its text, in its window's coordinates, cut to the window.
QRect textArea(const QLabel& label)
{
    const QRect inLabel = label.fontMetrics().boundingRect(label.contentsRect(), int(label.alignment()) | Qt::TextWordWrap, label.text());
    return inLabel.translated(label.pos()).intersected(label.window()->rect());
}

QPalette darkScheme()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xff, 0xff, 0xff));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xff, 0xff, 0xff));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xff, 0xff, 0xff));
    dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    dark.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x10));
    return dark;
}

// Each label's text colour against the average of what lies behind its text: the window drawn with
// its labels hidden.
void expectEveryLabelReadable(QWidget* window)
{
    std::vector<QLabel*> labels;
    for (auto* label : window->findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->isVisible())
            labels.push_back(label);
    }
    for (auto* label : labels)
        label->hide();
    const QImage behind = window->grab().toImage();
    for (auto* label : labels)
        label->show();

    for (const QLabel* label : labels) {
        SCOPED_TRACE(window->objectName().toStdString() + " " + label->objectName().toStdString());
        const QColor text = label->palette().color(label->foregroundRole());
        const QColor background = averageColour(behind, textArea(*label));
        EXPECT_GE(contrast(text, background), 4.5) << "text " << text.name().toStdString() << " on " << background.name().toStdString();
    }
}

TEST_F(ColourScheme, EveryLabelIsReadableUnderLightAndDarkSchemes)
{
    const QPalette light = QApplication::palette();
    for (const QPalette& scheme : {light, darkScheme()}) {
        SCOPED_TRACE(scheme.color(QPalette::Window).name().toStdString());
        QApplication::setPalette(scheme);
        click(form1, "Command2");
        typeInto("Text1", QStringLiteral("Фурбаник ") + scheme.color(QPalette::Window).name());
        typeInto("Text2", QStringLiteral("25"));
        click(form1, "Command1");
        typeInto("Text1", QStringLiteral("Фурбаник"));
        click(form1, "Command1");
        for (const char* name : {"Form1", "Form2", "Form3"}) {
            for (QWidget* window : openWindows(name))
                expectEveryLabelReadable(window);
        }
    }
    QApplication::setPalette(light);
}

} // namespace
