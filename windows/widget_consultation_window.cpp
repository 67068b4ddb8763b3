/*
 * Lets the consultation read and write plain UTF-8 strings while the values live in Qt widgets.
 * Getters and setters go straight to the widgets, with no copy kept here, and spokenAnswer()
 * gathers the result labels into the one text that both the announcement and the secret window
 * use. The results must therefore be set before either is asked for.
 */
#include "widget_consultation_window.h"

#include "announcer.h"
#include "message_box.h"
#include "text_room.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <utility>

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString fromUtf8(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void showLine(QLabel& line, std::string_view text)
{
    line.setText(fromUtf8(text));
    // Comes after setText, so that the room is given for the new text.
    giveTextRoom(line);
}

} // namespace

// Only the pointers are kept and nothing is deleted here, so the widgets must outlive their use
// through this object. openSecretWindow must not be empty: calling an empty std::function throws.
WidgetConsultationWindow::WidgetConsultationWindow(Fields fields, QWidget* boxParent,
                                                   std::function<void(const QString& answer)> openSecretWindow)
    : fields_(fields)
    , boxParent_(boxParent)
    , openSecretWindow_(std::move(openSecretWindow))
{
}

std::string WidgetConsultationWindow::question() const { return utf8(fields_.question->text()); }
std::string WidgetConsultationWindow::age() const { return utf8(fields_.age->text()); }
std::string WidgetConsultationWindow::probability() const { return utf8(fields_.probability->text()); }
std::string WidgetConsultationWindow::verdict() const { return utf8(fields_.verdict->text()); }
std::string WidgetConsultationWindow::remark() const { return utf8(fields_.remark->text()); }

void WidgetConsultationWindow::setProbability(const std::string& text) { showLine(*fields_.probability, text); }
void WidgetConsultationWindow::setVerdict(const std::string& text) { showLine(*fields_.verdict, text); }
void WidgetConsultationWindow::setRemark(const std::string& text) { showLine(*fields_.remark, text); }

// The caption with the probability, then the verdict and the remark; a result line that still shows only
// underscores has nothing to say.
QString WidgetConsultationWindow::spokenAnswer() const
{
    QStringList lines{fields_.probabilityCaption->text() + QLatin1Char(' ') + fields_.probability->text()};
    for (const QLabel* line : {fields_.verdict, fields_.remark}) {
        // A space and 67 underscores shrink to nothing and are skipped; a line with any other
        // visible character is added whole, underscores included.
        if (!line->text().trimmed().remove(QLatin1Char('_')).isEmpty())
            lines.push_back(line->text());
    }
    return lines.join(QLatin1Char('\n'));
}

void WidgetConsultationWindow::announceAnswer()
{
    fields_.announcer->announce(spokenAnswer());
}

void WidgetConsultationWindow::showMessageBox(std::string_view title, std::string_view prompt)
{
    ShowMessageBox(boxParent_, fromUtf8(title), fromUtf8(prompt));
}

void WidgetConsultationWindow::showSecretWindow()
{
    openSecretWindow_(spokenAnswer());
}
