#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace report {

// Lengths are millimetres, font sizes points.

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

enum class ControlKind { Label, DataField, Sum, Count, SystemData, Line, Frame, Picture, Barcode, RichText };

enum class SystemData { Date, Time, DateTime, PageNumber, PageCount, PageNumberOfCount, ReportTitle };

enum class HAlign { Left, Center, Right };

enum class LineDirection { Horizontal, Vertical, DiagonalDown, DiagonalUp };

// The printer's paper trays, in the order the print dialogs number them.
enum class PaperBin {
    First,
    Upper,
    Lower,
    Middle,
    Manual,
    Envelope,
    EnvManual,
    Auto,
    Tractor,
    SmallFormat,
    LargeFormat,
    LargeCapacity,
    Cassette,
    Last
};

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &) const = default;
};

struct Borders {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const Borders &) const = default;
};

struct ReportControl {
    ControlKind kind = ControlKind::Label;
    QString name;
    QRectF rect{0, 0, 30, 5}; // relative to the band's top-left corner inside the margins
    QString text;             // caption; prefix of system data; HTML of rich text; fixed barcode code
    QString dataSet;          // empty: the main dataset
    QString field;
    SystemData system = SystemData::Date;
    FontSpec font;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    HAlign align = HAlign::Left;
    bool wordWrap = false;
    bool autoStretch = false;
    Borders frame;
    double lineWidth = 0.3;
    LineDirection line = LineDirection::Horizontal;
    QString pictureFile; // pictures: a file, used when no field is named
    bool keepAspect = true;
    int symbology = 7; // barcodes: the stored symbology value
    bool showCodeText = true;
    int decimals = 2; // sums
    bool operator==(const ReportControl &) const = default;
};

struct ReportBand {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 6;
    bool autoStretch = false;
    QString groupField;   // group headers: the main dataset's field that starts a new group
    QString group;        // group footers: the name of their group header
    bool newPage = false; // group headers: start each group on a new page
    std::vector<ReportControl> controls;
    bool operator==(const ReportBand &) const = default;
};

struct PageSetup {
    QString paper = QStringLiteral("A4"); // A3, A4, A5, B5, Letter, Legal, Executive or Custom
    bool landscape = false;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
    double customWidth = 210, customHeight = 297; // used with Custom
    bool operator==(const PageSetup &) const = default;

    // The paper names offered by page setup.
    static QStringList paperNames();
    // Width and height of the sheet as it is printed (orientation applied).
    QSizeF sizeMm() const;
};

struct PrinterSettings {
    QString printerName; // empty: the program's current printer
    int copies = 1;
    PaperBin bin = PaperBin::Auto;
    QString paperSize; // empty: the page setup's paper
    bool duplex = false;
    int firstPage = 0; // 0: from the first
    int lastPage = 0;  // 0: to the last
    bool operator==(const PrinterSettings &) const = default;
};

struct ReportTemplate {
    QString title;
    PageSetup page;
    PrinterSettings printer;
    QString mainDataSet;
    bool printIfEmpty = true;
    std::vector<ReportBand> bands;
    bool operator==(const ReportTemplate &) const = default;
};

} // namespace report
