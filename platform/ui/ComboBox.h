#pragma once
// Drop-down boxes. ComboBox is the plain one: a fixed list that is either the
// only choice (DropDownList) or a suggestion over a typed text (DropDown, with
// a character case). Enter moves to the next control; Down and Up stay with
// the list unless the window gives the box the edit-box moves.
#include <QComboBox>

#include "platform/ui/Edit.h"
#include "platform/ui/FieldLink.h"

class DatasetColumnModel;

enum class ComboStyle { DropDown, DropDownList };

class ComboBox : public QComboBox, public ControlEvents {
    Q_OBJECT
  public:
    explicit ComboBox(QWidget* parent = nullptr);

    InputBehaviour& behaviour() { return *behaviour_; }
    void setStyle(ComboStyle style);
    ComboStyle style() const { return style_; }
    void setCharCase(CharCase charCase) { charCase_ = charCase; }
    void setItems(const QStringList& items);

    // The shown text: the chosen item, or what was typed.
    QString Text() const { return currentText(); }
    // Shows a text: the matching item, or (DropDown) the text itself; a text
    // that is no item of a DropDownList selects nothing.
    void setText(const QString& text);

  protected:
    // Runs after the person typed in the box (the text is already in its case).
    virtual void textTyped() {}

  private:
    void applyCharCase(const QString& typed);

    InputBehaviour* behaviour_;
    ComboStyle style_ = ComboStyle::DropDown;
    CharCase charCase_ = CharCase::Normal;
};

// Writes the chosen or typed text into its field: a choice at once, typing
// when the focus leaves.
class DBComboBox : public ComboBox, public FieldBinding {
    Q_OBJECT
  public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void setReadOnly(bool readOnly);

    void commit();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void textTyped() override;

  private:
    void showField();
    void writeText(const QString& text);

    bool readOnlyByWindow_ = false;
    bool typed_ = false;
};

// Shows the ListField of the rows of a list dataset and stands for their
// KeyField: choosing a row moves the list dataset's cursor to it and, when the
// box is bound to a field, writes the row's key into that field. The list is
// read from the list dataset through a model (DatasetColumnModel), never
// copied, so a list of thousands of rows costs nothing when its rows change.
class DBLookupComboBox : public QComboBox, public ControlEvents, public FieldBinding {
    Q_OBJECT
  public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    InputBehaviour& behaviour() { return *behaviour_; }
    void setListSource(DataSource* source);
    DataSource* listSource() const { return listSource_; }
    void setKeyField(const QString& name);
    QString keyField() const { return keyField_; }
    void setListField(const QString& name);
    QString listField() const { return listField_; }

    void setReadOnly(bool readOnly);

    // The key of the chosen row (null when none).
    QVariant KeyValue() const { return keyValue_; }
    void setKeyValue(const QVariant& key);
    QString Text() const { return currentText(); }
    // Chooses the row at a list position, as the person does.
    void choose(int row);

  signals:
    void closeUp();  // a row was chosen from the list

  private:
    void showKey();
    int rowOfKey(const QVariant& key) const;

    InputBehaviour* behaviour_;
    DatasetColumnModel* model_;
    QPointer<DataSource> listSource_;
    QString keyField_;
    QString listField_;
    QVariant keyValue_;
    bool readOnlyByWindow_ = false;
};

// The list moves the focus back to the previous box with Backspace (Enter
// moves on, as in every box).
void backOnBackspace(DBLookupComboBox* list);
