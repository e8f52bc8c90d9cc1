// A PDF file read back with poppler's tools, as a reader other than ours sees it: its page count
// and size (pdfinfo), each page's text (pdftotext) and a page as a picture (pdftoppm).
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>

namespace kord::testing {

inline std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    ::pclose(pipe);
    return output;
}

struct PdfPages {
    std::string info;   // pdfinfo's report
    QStringList texts;  // one text a page
    int PageCount() const { return static_cast<int>(texts.size()); }
    bool Landscape() const { return info.find("842 x 595 pts (A4)") != std::string::npos; }
};

inline PdfPages ReadPdf(const std::string& path) {
    PdfPages pages;
    const std::string quoted = "'" + path + "'";
    pages.info = CommandOutput("pdfinfo " + quoted + " 2>&1");
    const QString text =
        QString::fromStdString(CommandOutput("pdftotext -layout " + quoted + " - 2>/dev/null"));
    pages.texts = text.split(QChar('\f'));
    if (!pages.texts.isEmpty() && pages.texts.back().trimmed().isEmpty()) pages.texts.removeLast();
    return pages;
}

// Page `page` (from 1) at 96 dots per inch.
inline QImage PdfPagePicture(const std::string& path, int page, const std::string& scratch) {
    CommandOutput("pdftoppm -r 96 -png -singlefile -f " + std::to_string(page) + " -l " +
                  std::to_string(page) + " '" + path + "' '" + scratch + "'");
    return QImage(QString::fromStdString(scratch + ".png"));
}

}  // namespace kord::testing
