#pragma once
// The link of a data-aware control to a data source and one field of its
// dataset: it tells the control when to show the field again (scroll, data,
// the field changed, or a state other than editing) and puts the dataset in
// edit state when the person starts changing the control (before the key acts,
// so that a record inserted for it shows before the typed character).
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/data/DataSource.h"

class FieldLink : public QObject {
    Q_OBJECT
  public:
    FieldLink(QObject* owner, std::function<void()> showField);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    QString fieldName() const { return fieldName_; }

    ClientDataset* dataset() const;
    // The linked field of an open dataset, or nullptr.
    Field* field() const;
    // The field can take a typed value (open dataset, field present and writable).
    bool canModify() const;
    // Puts a browsing dataset in edit state (inserting and editing stay).
    void edit();
    // Runs when the dataset goes into edit state (the values stay as shown).
    void setShowState(std::function<void()> showState) { showState_ = std::move(showState); }

  private:
    void rebind();
    void onFieldChanged(Field* field);
    void onStateChanged();

    std::function<void()> showField_;
    std::function<void()> showState_;
    QPointer<DataSource> source_;
    QString fieldName_;
    QList<QMetaObject::Connection> connections_;
};

// The data source and field of a data-aware control: the same calls on every
// control, answered by its field link.
class FieldBinding {
  public:
    explicit FieldBinding(FieldLink* link) : link_(link) {}

    void setDataSource(DataSource* source) { link_->setDataSource(source); }
    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    QString dataField() const { return link_->fieldName(); }
    Field* field() const { return link_->field(); }

  protected:
    FieldLink* link_;
};

class QLabel;
class QWidget;

// The caption a person reads beside a box: the text of the label whose buddy
// it is, without the accelerator mark and the closing colon. Empty when none.
QString captionOf(const QWidget& box);
// The caption of the data-aware box of `window` bound to the field
// `fieldName` (any letter case). Empty when no captioned box shows it.
QString captionOfField(const QWidget& window, const QString& fieldName);
// The caption a person reads beside `box`, made its buddy so that messages
// about the box name it.
QLabel* makeCaption(const QString& text, QWidget* box, QWidget* parent);
// A line of widgets where a label stands before the box it names (a code
// box, then "DATA", then the date box): each such label becomes the caption
// of the box after it, so that messages name that box as the person reads it.
// Null widgets are left out.
void captionBoxesInLine(const std::vector<QWidget*>& widgets);
