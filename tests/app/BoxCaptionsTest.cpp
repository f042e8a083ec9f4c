// Every box bound to a field, in every window the main window opens, is read
// by a caption: a message about a box (a value incomplete, no number, too
// large) names what the person reads beside it, never the column behind it
// ("Horário Início", not HORARIO_INICIO).
#include <QLabel>

#include "app/BusinessWindows.h"
#include "app/UUsuarios.h"
#include "forms/MenuWindows.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/FieldLink.h"
#include "tests/support/DesktopFixture.h"

namespace {

class BoxCaptions : public desktoptest::DesktopFixture {
  protected:
    BoxCaptions() : before_(registeredMenuWindows()) {
        registerBusinessWindows();
        registerMenuWindow(QStringLiteral("TFUsuarios"), FUsuarios);
    }
    ~BoxCaptions() override {
        for (const QString& window : registeredMenuWindows())
            if (!before_.contains(window))
                unregisterMenuWindow(window);
    }

    testdb::TestDataModule module_;
    QStringList before_;
};

// The name a message gives a bound box: its own caption, or the caption of
// the window's box that shows the same field (a code box and its list).
QString nameInMessages(const QWidget& window, const QWidget& box, const QString& field) {
    const QString caption = captionOf(box);
    return caption.isEmpty() ? captionOfField(window, field) : caption;
}

TEST_F(BoxCaptions, EveryBoundBoxOfEveryWindowIsNamedByACaption) {
    const QStringList windows = registeredMenuWindows();
    ASSERT_GT(windows.size(), 50);
    int boxes = 0;
    for (const QString& className : windows) {
        SCOPED_TRACE(className.toStdString());
        Form& window = createMenuWindow(className, nullptr);
        for (const QWidget* box : window.findChildren<QWidget*>()) {
            const auto* bound = dynamic_cast<const FieldBinding*>(box);
            // A picture and a label take nothing typed: no message names them.
            if (!bound || bound->dataField().isEmpty() || box->isHidden() ||
                qobject_cast<const DBImage*>(box) || qobject_cast<const DBText*>(box))
                continue;
            ++boxes;
            const QString name = nameInMessages(window, *box, bound->dataField());
            EXPECT_FALSE(name.isEmpty()) << box->objectName().toStdString() << " ("
                                         << bound->dataField().toStdString() << ") has no caption";
        }
        delete &window;
    }
    EXPECT_GT(boxes, 300);
}

}  // namespace
