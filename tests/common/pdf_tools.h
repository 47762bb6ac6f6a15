#pragma once
// Looking inside a written PDF with the poppler tools: its text as laid out, its page count.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

// The first poppler tool that is not installed, or empty when all of them are.
inline QString missingPdfTool(const QStringList& tools = {QStringLiteral("pdfinfo"),
                                                          QStringLiteral("pdftotext")})
{
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool;
    return {};
}

// What a tool prints, or nothing when it fails.
inline std::optional<QString> runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text in its printed places, pages parted by form feeds.
inline QString pdfText(const QString& pdf)
{
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .value_or(QString());
}

// 0 when the file cannot be read as a PDF.
inline int pdfPageCount(const QString& pdf)
{
    const std::optional<QString> info = runTool(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        return 0;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(*info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

} // namespace testsupport
