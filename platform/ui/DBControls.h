#pragma once
// The other data-aware controls: check box, radio group, image, label and the
// record navigator.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "platform/ui/FieldLink.h"
#include "platform/ui/InputBehaviour.h"

class QButtonGroup;
class QGridLayout;
class QToolButton;

// Checked when the field holds ValueChecked ("SIM"); a NULL or any other value
// shows unchecked and stays as it is until the person toggles the box, which
// writes "SIM" or "NAO" at once.
class DBCheckBox : public QCheckBox, public ControlEvents, public FieldBinding {
    Q_OBJECT
  public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    InputBehaviour& behaviour() { return *behaviour_; }
    void setValueChecked(const QString& value) { valueChecked_ = value; }
    void setValueUnchecked(const QString& value) { valueUnchecked_ = value; }
    void setReadOnly(bool readOnly) { readOnlyByWindow_ = readOnly; }

  protected:
    void nextCheckState() override;

  private:
    void showField();

    InputBehaviour* behaviour_;
    QString valueChecked_ = QStringLiteral("SIM");
    QString valueUnchecked_ = QStringLiteral("NAO");
    bool readOnlyByWindow_ = false;
};

// A framed group of radio buttons whose stored value is the chosen item's
// text; a value that is no item selects none.
class DBRadioGroup : public QGroupBox, public ControlEvents, public FieldBinding {
    Q_OBJECT
  public:
    explicit DBRadioGroup(QWidget* parent = nullptr);

    InputBehaviour& behaviour() { return *behaviour_; }
    void setReadOnly(bool readOnly) { readOnlyByWindow_ = readOnly; }

    void setItems(const QStringList& items);
    QStringList items() const { return items_; }
    void setColumns(int columns);
    int ItemIndex() const;         // -1 when none is chosen
    void setItemIndex(int index);  // shows a choice without writing it
    QString Value() const;         // the chosen item's text, "" when none
    // Chooses an item as the person does (written into the field).
    void choose(int index);

  signals:
    void clicked();

  private:
    void showField();
    void layOut();

    InputBehaviour* behaviour_;
    QButtonGroup* buttons_;
    QGridLayout* grid_;
    QStringList items_;
    int columns_ = 1;
    bool readOnlyByWindow_ = false;
};

// A picture held in a blob field, stretched over the control.
class DBImage : public QLabel, public FieldBinding {
    Q_OBJECT
  public:
    explicit DBImage(QWidget* parent = nullptr);

    // Reads a picture file into the field; raises an error naming the file
    // when it is no picture, and then changes nothing.
    void loadFromFile(const QString& fileName);
    void clearPicture();
    QImage picture() const { return picture_; }

  private:
    void showField();

    QImage picture_;
};

// A label showing a field's display text.
class DBText : public QLabel, public FieldBinding {
    Q_OBJECT
  public:
    explicit DBText(QWidget* parent = nullptr);

  private:
    void showField();
};

// First, Prior, Next and Last over the data source's dataset.
class DBNavigator : public QWidget {
    Q_OBJECT
  public:
    enum Button { First, Prior, Next, Last };

    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_->setDataSource(source); }
    DataSource* dataSource() const { return link_->dataSource(); }
    QToolButton* button(Button which) const;
    // Clicks a button as the person does (nothing when it is disabled).
    void click(Button which);

  signals:
    void clicked(DBNavigator::Button which);

  private:
    void showState();
    void move(Button which);

    FieldLink* link_;
    QToolButton* buttons_[4];
};
