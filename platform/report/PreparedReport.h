#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

class QPainter;

// One thing drawn on a prepared page, kept beside the page's picture so that a
// page can be read back as text (tests, exports) without rendering it.
struct PageItem {
    enum class Kind { Band, Text, Picture, Frame, Line, Barcode, Chart };

    Kind kind = Kind::Text;
    QString name;       // the element's (or band's) object name
    QRectF rect;        // on the page, in dots (1/96 inch)
    QString text;       // texts and barcodes
    QString shownText;  // texts: what the page shows of `text` (cut, or wrapped lines by "\n")
    QRectF shownRect;   // texts: where the shown lines are drawn, inside `rect` and the band
    QFont font;         // texts
    QColor fontColor;   // texts
    QColor color;       // background of texts and bands; invalid when transparent
};

// A filled rectangle of a prepared page (a band's or a text's background).
struct PageFill {
    QRectF rect;
    QColor color;
};

// A text of a prepared page as it is drawn: its fitted lines from the top of
// `frame`, one line spacing apart, cut by `clip` (the frame sideways, the
// band downwards).
struct PageText {
    QRectF frame;
    QRectF clip;
    QStringList lines;
    Qt::Alignment alignment;
    QFont font;
    QColor color;
};

// A prepared page is kept as the steps that draw it, in order: texts and
// fills as themselves (a list of 40 striped rows holds hundreds of them) and
// whatever else is drawn (lines, frames, pictures, barcodes, charts) as
// pictures recorded between them. Showing, printing or exporting the page
// draws the steps on the device, as recording every text would have.
class PreparedPage {
  public:
    PreparedPage() = default;
    PreparedPage(QSizeF sizeInDots, QPageLayout::Orientation orientation);
    PreparedPage(const PreparedPage&) = default;
    PreparedPage& operator=(const PreparedPage&) = default;
    // Pages move without copying their steps as the report's page list grows.
    PreparedPage(PreparedPage&&) noexcept = default;
    PreparedPage& operator=(PreparedPage&&) noexcept = default;
    ~PreparedPage() = default;

    QSizeF size() const { return size_; }
    QPageLayout::Orientation orientation() const { return orientation_; }

    // The whole page as one picture, recorded from its steps when first asked.
    QPicture& picture();
    const QPicture& picture() const;

    // Steps added at the end of the page.
    void addFill(const QRectF& rect, const QColor& color);
    void addText(PageText text);
    // A new picture drawn after every step so far, for a painter to record on.
    QPicture& addPicture();
    // The picture of the last step, or null when the last step is no picture.
    QPicture* lastPicture();
    // Room for as many steps and items as another page holds (the next page of
    // a list takes about as many as the last one).
    void reserveLike(const PreparedPage& other);
    // Draws the page on a painter whose units are dots (1/96 inch).
    void draw(QPainter& painter) const;

    std::vector<PageItem>& items() { return items_; }
    const std::vector<PageItem>& items() const { return items_; }

    // The texts of the page, top to bottom then left to right.
    std::vector<PageItem> texts() const;
    // One line per text: "x,y 'text' Family size [bold] [italic] color=#rrggbb back=#rrggbb".
    QStringList textLines() const;
    // The first text item holding exactly this text, or null.
    const PageItem* findText(const QString& text) const;
    // The first text item whose text starts with this prefix, or null.
    const PageItem* findTextStartingWith(const QString& prefix) const;
    std::vector<PageItem> itemsOfKind(PageItem::Kind kind) const;

    // The page drawn on a white image; scale 1 gives one pixel per dot.
    QImage toImage(double scale = 1.0) const;

    // Page pictures keep their fonts right only when played on a device of the
    // resolution they were recorded at: devices that show or print them take it.
    static int pictureResolution();

  private:
    QSizeF size_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    using Step = std::variant<std::shared_ptr<QPicture>, PageFill, PageText>;
    std::vector<Step> steps_;
    mutable std::shared_ptr<QPicture> whole_;
    std::vector<PageItem> items_;
};

class PreparedReport {
  public:
    int PageCount() const { return static_cast<int>(pages_.size()); }
    bool isEmpty() const { return pages_.empty(); }
    // Page n, 1-based as the report windows count them.
    const PreparedPage& page(int n) const { return pages_.at(static_cast<size_t>(n - 1)); }
    PreparedPage& page(int n) { return pages_.at(static_cast<size_t>(n - 1)); }

    std::vector<PreparedPage>& pages() { return pages_; }
    const std::vector<PreparedPage>& pages() const { return pages_; }

    void clear() { pages_.clear(); }

  private:
    std::vector<PreparedPage> pages_;
};
