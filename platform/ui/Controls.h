#pragma once
// Plain controls the windows are built with, beyond the edit and drop-down
// boxes: panels and page controls that keep their own colour under the
// screen colour, a list box laid out in columns, progress bar and calendar.
#include <QCalendarWidget>
#include <QFrame>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>

#include "platform/ui/Colors.h"

inline const QColor clBtnFace{240, 240, 240};

// A raised panel painted in its own colour (clBtnFace unless set).
class Panel : public QFrame {
    Q_OBJECT
  public:
    explicit Panel(QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return palette().color(QPalette::Window); }
};

// Pages with tabs; a tab can be hidden (the page stays) and chosen by index.
class PageControl : public QTabWidget {
    Q_OBJECT
  public:
    explicit PageControl(QWidget* parent = nullptr);
    int TabIndex() const { return currentIndex(); }
    void setTabIndex(int index) { setCurrentIndex(index); }
    // Adds a page named like the original's tab sheets ("TabSheet1").
    QWidget* addPage(const QString& name, const QString& caption);
    // At least this tall, and never less than its pages need at the
    // desktop's font (a minimum height set on the widget would cap them).
    void setLeastHeight(int height);
    QSize minimumSizeHint() const override;

  private:
    int leastHeight_ = 0;
};

// A list box whose items flow into the given number of columns (0: one list).
class ListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit ListBox(QWidget* parent = nullptr);
    void setColumns(int columns);
    int columns() const { return columns_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOutColumns();
    int columns_ = 0;
};

using ProgressBar = QProgressBar;
using MonthCalendar = QCalendarWidget;
