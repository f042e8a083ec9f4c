/*
 * Sends errors that escape handlers to the default error box. reportCurrentException rethrows the
 * exception being handled and picks the message by its type. Application::notify catches whatever
 * reaches the event loop and reports it the same way.
 */
#include "platform/ui/Handlers.h"

#include <QWidget>
#include <stdexcept>

#include "platform/data/DatabaseError.h"
#include "platform/data/ReadAgain.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowFont.h"

namespace {

// The window a handler's object belongs to, or the active one.
const QWidget* windowOf(const QObject* context) {
    // Walks up the parents to the first widget, so a handler object that is not a widget still
    // finds its window.
    for (const QObject* object = context; object; object = object->parent()) {
        if (const auto* widget = qobject_cast<const QWidget*>(object))
            return widget->window();
    }
    return QApplication::activeWindow();
}

void reportFieldError(const FieldError& error, const QObject* context) {
    const QWidget* window = windowOf(context);
    // With no window, or no caption for the field, the plain message is shown instead.
    const QString caption = window ? captionOfField(*window, error.fieldName()) : QString();
    showError(caption.isEmpty() ? error.message() : error.messageNaming(caption));
}

}  // namespace

void tellStoredNotReadAgain() {
    const QString note = untoldNotReadAgainNote();
    if (!note.isEmpty())
        showInformation(note);
}

void reportCurrentException(const QObject* context) {
    try {
        // Rethrows the exception now being handled, so this must be called from inside a catch
        // block. The more specific types are caught before std::exception.
        throw;
    } catch (const FieldError& e) {
        reportFieldError(e, context);
    } catch (const DatabaseError& e) {
        showError(e.message(), e.detail());
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("Erro inesperado."));
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    useProportionalFont();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}
