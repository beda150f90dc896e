#include "controls/Guard.h"

#include <QString>
#include <exception>

#include "common/Fields.h"
#include "controls/Dialogs.h"

namespace volmaro::ui {

namespace {

int userActionDepth = 0;

// Shows the failure, with the field at fault as the box's second text; a failing error
// box must not throw out of the event either.
void ShowFailure(const QString& message, const QString& informative = QString())
{
    try {
        Dialogs().DetailedError(message, informative);
    } catch (...) {
    }
}

// Keeps the depth right however the action ends.
struct DepthScope {
    DepthScope() { ++userActionDepth; }
    ~DepthScope() { --userActionDepth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

}  // namespace

void RunGuarded(const std::function<void()>& action)
{
    if (!action) return;
    DepthScope scope;
    // VolmaroError derives from std::exception: every failure of the program lands in
    // the first branch with its French message.
    try {
        action();
    } catch (const std::exception& e) {
        ShowFailure(QString::fromStdString(volmaro::FailureMessage(e)), QString::fromStdString(volmaro::InformativeText(e)));
    } catch (...) {
        ShowFailure(QStringLiteral("Erreur inattendue"));
    }
}

bool InUserAction()
{
    return userActionDepth > 0;
}

}  // namespace volmaro::ui
