#pragma once

namespace report {

// Settings the export filters share; the settings form edits the program's copy.
struct ExportSettings {
    int pictureDpi = 150;           // GIF, JPEG, BMP
    int jpegQuality = 90;           // 1 to 100
    int pdfResolution = 1200;       // dots per inch of the PDF's drawing grid
    double textColumnMm = 2.0;      // text: width of one character column
    bool textPageBreaks = true;     // text: a form feed between pages
    bool spreadsheetNumbers = true; // spreadsheet: texts that read as numbers become numbers

    static ExportSettings &current();
};

} // namespace report
