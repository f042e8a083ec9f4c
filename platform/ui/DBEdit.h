#pragma once
// Data-aware edit and memo boxes: they show one field of the current record
// and write what was typed into it when the focus leaves them (or when the
// window's focus sink takes the focus). Typing puts a browsing dataset in edit
// state. The edit box takes its mask and maximum length from the field and
// shows the field's display text while it does not have the focus.
#include <QPlainTextEdit>

#include "platform/ui/Edit.h"
#include "platform/ui/FieldLink.h"

class DBEdit : public Edit, public FieldBinding {
    Q_OBJECT
  public:
    explicit DBEdit(QWidget* parent = nullptr);

    // Read-only set by the window; the box is also read-only when its field is.
    void setReadOnly(bool readOnly);

    // Writes what was typed into the field now (no-op when nothing was typed).
    void commit();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void showField();

    bool readOnlyByWindow_ = false;
};

class DBMemo : public QPlainTextEdit, public ControlEvents, public FieldBinding {
    Q_OBJECT
  public:
    explicit DBMemo(QWidget* parent = nullptr);

    InputBehaviour& behaviour() { return *behaviour_; }
    void setReadOnly(bool readOnly);
    QString Text() const { return toPlainText(); }

    void commit();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showField();

    InputBehaviour* behaviour_;
    bool readOnlyByWindow_ = false;
    bool showing_ = false;
};
