/*
 * Implements a band's elements, the height it prints at, and how sub-details, groups and their
 * headers and footers link together. Every element is created through adopt, which gives it the
 * report's current font before the band takes ownership. printHeight grows the band down to its
 * lowest stretching text. DataSet looks upward: the band's own dataset, then its owner's, then the
 * report's for detail and group bands. Headers and footers are bands created by the report's
 * addBand and tied back to their band through owner_.
 */
#include "platform/report/ReportBand.h"

#include <stdexcept>

#include "platform/report/Report.h"

ReportBand::ReportBand(Report& report, BandType type) : report_(report), type_(type) {}

ReportBand::~ReportBand() = default;

double ReportBand::Width() const {
    return report_.printableWidth();
}

template <class T>
T* ReportBand::adopt(std::unique_ptr<T> element) {
    element->setFont(report_.Font());
    T* raw = element.get();
    elements_.push_back(std::move(element));
    return raw;
}

ReportLabel* ReportBand::addLabel(const QRectF& geometry, const QString& text) {
    return adopt(std::make_unique<ReportLabel>(geometry, text));
}

ReportDataText* ReportBand::addDataText(const QRectF& geometry, const QString& fieldName,
                                        ReportDataset* dataset) {
    // Without a dataset argument the text takes DataSet() as it resolves now; a dataset set on the
    // band afterwards does not reach texts already added.
    return adopt(
        std::make_unique<ReportDataText>(geometry, dataset ? dataset : DataSet(), fieldName));
}

ReportPicture* ReportBand::addPicture(const QRectF& geometry) {
    return adopt(std::make_unique<ReportPicture>(geometry));
}

ReportShape* ReportBand::addShape(const QRectF& geometry, ReportShape::Shape shape) {
    return adopt(std::make_unique<ReportShape>(geometry, shape));
}

ReportBarcode* ReportBand::addBarcode(const QRectF& geometry) {
    return adopt(std::make_unique<ReportBarcode>(geometry));
}

ReportChart* ReportBand::addChart(const QRectF& geometry, QWidget* chart) {
    return adopt(std::make_unique<ReportChart>(geometry, chart));
}

// Hidden or disabled texts do not count, and the band never shrinks below its height. Example:
// height 20 and a stretching text at top 4 needing three lines of spacing 16 end at 4 + 48 = 52,
// so the band prints at 52.
double ReportBand::printHeight() const {
    double height = height_;
    for (const auto& element : elements_) {
        const auto* text = dynamic_cast<const ReportText*>(element.get());
        if (text != nullptr && text->AutoStretch() && text->printable())
            height = qMax(height, text->stretchedBottom(Width()));
    }
    return height;
}

ReportElement* ReportBand::element(const QString& objectName) const {
    for (const auto& element : elements_) {
        if (element->objectName() == objectName) {
            return element.get();
        }
    }
    return nullptr;
}

// Only texts take the colour as their background; pictures, shapes and charts keep their own.
void ReportBand::paintRow(const QColor& color) {
    color_ = color;
    for (const auto& element : elements_) {
        if (dynamic_cast<ReportText*>(element.get()) != nullptr) {
            element->setColor(color);
        }
    }
}

// The owner step lets a sub-detail header or footer read its sub-detail's rows, and a group footer
// its group header's. Title, page, column and summary bands get null unless given a dataset.
ReportDataset* ReportBand::DataSet() const {
    if (dataset_ != nullptr) {
        return dataset_;
    }
    if (owner_ != nullptr) {
        return owner_->DataSet();
    }
    if (type_ == BandType::Detail || type_ == BandType::GroupHeader ||
        type_ == BandType::GroupFooter) {
        return report_.DataSet();
    }
    return nullptr;
}

ReportBand* ReportBand::addHeader() {
    if (type_ != BandType::SubDetail) {
        throw std::logic_error("only a sub-detail band has a header");
    }
    // A second call returns the same band, so a sub-detail has at most one header.
    if (header_ == nullptr) {
        header_ = report_.addBand(BandType::SubDetailHeader);
        header_->owner_ = this;
    }
    return header_;
}

ReportBand* ReportBand::addFooter() {
    if (type_ != BandType::SubDetail && type_ != BandType::GroupHeader) {
        throw std::logic_error("only a sub-detail or a group header band has a footer");
    }
    if (footer_ == nullptr) {
        // A group header's footer is a group footer; owner_ is what later resolves its dataset
        // through the group header.
        footer_ = report_.addBand(type_ == BandType::SubDetail ? BandType::SubDetailFooter
                                                               : BandType::GroupFooter);
        footer_->owner_ = this;
    }
    return footer_;
}
