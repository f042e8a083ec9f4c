/*
 * Keeps a prepared page as an ordered list of steps (recorded pictures, fills and texts) and
 * replays them on any painter, either directly through draw or once into a cached whole-page
 * picture. Each adding method appends a step and drops that cache, so picture() records it again
 * after any change. Beside the steps, a separate list of PageItem records describes what was
 * printed. The lookup methods read only that list and never render.
 */
#include "platform/report/PreparedReport.h"

#include <QPainter>
#include <algorithm>

#include "platform/report/ReportElements.h"

PreparedPage::PreparedPage(QSizeF sizeInDots, QPageLayout::Orientation orientation)
    : size_(sizeInDots), orientation_(orientation) {}

void PreparedPage::addFill(const QRectF& rect, const QColor& color) {
    steps_.emplace_back(PageFill{rect, color});
    // Dropping the cached whole-page picture makes the next picture() record it again, this step
    // included.
    whole_.reset();
}

void PreparedPage::addText(PageText text) {
    steps_.emplace_back(std::move(text));
    whole_.reset();
}

void PreparedPage::reserveLike(const PreparedPage& other) {
    steps_.reserve(other.steps_.size());
    items_.reserve(other.items_.size());
}

QPicture& PreparedPage::addPicture() {
    auto picture = std::make_shared<QPicture>();
    steps_.emplace_back(picture);
    whole_.reset();
    // The reference stays valid as steps_ grows, because the picture lives behind a shared_ptr and
    // not inside the vector.
    return *picture;
}

QPicture* PreparedPage::lastPicture() {
    if (steps_.empty())
        return nullptr;
    // get_if yields null when the last step is a fill or a text, which tells the caller to start a
    // new picture so that drawing order is kept.
    auto* picture = std::get_if<std::shared_ptr<QPicture>>(&steps_.back());
    return picture != nullptr ? picture->get() : nullptr;
}

namespace {

// Draws one step; each leaves the painter's state as it found it.
struct StepDrawer {
    QPainter& painter;

    void operator()(const std::shared_ptr<QPicture>& picture) const {
        // Each picture is played at the page origin, so its own coordinates are page coordinates.
        painter.drawPicture(0, 0, *picture);
    }
    void operator()(const PageFill& fill) const { painter.fillRect(fill.rect, fill.color); }
    void operator()(const PageText& text) const { drawPageText(painter, text); }
};

}  // namespace

void PreparedPage::draw(QPainter& painter) const {
    const StepDrawer drawer{painter};
    for (const Step& step : steps_) std::visit(drawer, step);
}

const QPicture& PreparedPage::picture() const {
    // whole_ is mutable so that a const page can record and keep the picture until a step is
    // added.
    if (!whole_) {
        auto whole = std::make_shared<QPicture>();
        QPainter painter(whole.get());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(painter);
        painter.end();
        // Setting the bounding rect to the whole page makes the picture span the full page size,
        // not only the area drawn on.
        whole->setBoundingRect(QRect(QPoint(0, 0), size_.toSize()));
        whole_ = std::move(whole);
    }
    return *whole_;
}

QPicture& PreparedPage::picture() {
    // The const overload fills whole_, and this one hands the same picture back as writable.
    std::as_const(*this).picture();
    return *whole_;
}

std::vector<PageItem> PreparedPage::itemsOfKind(PageItem::Kind kind) const {
    std::vector<PageItem> found;
    std::copy_if(items_.begin(), items_.end(), std::back_inserter(found),
                 [kind](const PageItem& item) { return item.kind == kind; });
    return found;
}

std::vector<PageItem> PreparedPage::texts() const {
    std::vector<PageItem> found = itemsOfKind(PageItem::Kind::Text);
    std::stable_sort(found.begin(), found.end(), [](const PageItem& a, const PageItem& b) {
        // qFuzzyCompare is unreliable near zero, so 1 is added to both tops. Items whose tops
        // compare equal this way are ordered left to right, and stable_sort keeps any remaining
        // ties in item order.
        if (qFuzzyCompare(a.rect.top() + 1.0, b.rect.top() + 1.0)) {
            return a.rect.left() < b.rect.left();
        }
        return a.rect.top() < b.rect.top();
    });
    return found;
}

static QString describeColor(const QColor& color) {
    // An invalid colour (a transparent background) is written as "none".
    return color.isValid() ? color.name() : QStringLiteral("none");
}

QStringList PreparedPage::textLines() const {
    QStringList lines;
    for (const PageItem& item : texts()) {
        QString line = QStringLiteral("%1,%2 '%3' %4 %5")
                           .arg(qRound(item.rect.left()))
                           .arg(qRound(item.rect.top()))
                           .arg(item.text, item.font.family())
                           .arg(item.font.pointSizeF());
        if (item.font.bold()) {
            line += QStringLiteral(" bold");
        }
        if (item.font.italic()) {
            line += QStringLiteral(" italic");
        }
        line += QStringLiteral(" color=%1 back=%2")
                    .arg(describeColor(item.fontColor), describeColor(item.color));
        lines << line;
    }
    return lines;
}

const PageItem* PreparedPage::findText(const QString& text) const {
    for (const PageItem& item : items_) {
        if (item.kind == PageItem::Kind::Text && item.text == text) {
            return &item;
        }
    }
    return nullptr;
}

const PageItem* PreparedPage::findTextStartingWith(const QString& prefix) const {
    for (const PageItem& item : items_) {
        if (item.kind == PageItem::Kind::Text && item.text.startsWith(prefix)) {
            return &item;
        }
    }
    return nullptr;
}

int PreparedPage::pictureResolution() {
    // The resolution of a default QPicture is taken as the one page pictures are recorded at.
    return QPicture().logicalDpiY();
}

QImage PreparedPage::toImage(double scale) const {
    // The size is rounded up so a fractional page still fits: 793.7×1122.5 dots at scale 1 gives
    // 794×1123 pixels.
    QImage image(qCeil(size_.width() * scale), qCeil(size_.height() * scale), QImage::Format_RGB32);
    constexpr double kInchesPerMetre = 1.0 / 0.0254;
    // The image's resolution is stored per metre: a resolution of 96 gives qRound(96 / 0.0254) =
    // 3780.
    image.setDotsPerMeterX(qRound(pictureResolution() * kInchesPerMetre));
    image.setDotsPerMeterY(qRound(pictureResolution() * kInchesPerMetre));
    // The image is filled white first because the steps only draw on top of what the new image
    // holds.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling the painter lets draw keep working in dots.
    painter.scale(scale, scale);
    draw(painter);
    return image;
}
