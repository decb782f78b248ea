#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What poppler's tools (scripts/setup installs them) read in a PDF: its text
// in reading order, and its page count and size. An empty text when the tool
// is missing or the file is not a PDF.

inline QString sortieOutilPdf(const QString& outil, const QStringList& arguments)
{
    QProcess p;
    p.start(outil, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lines joined by spaces, runs of blanks made one: a phrase cut at the end
// of a line of the page is found whole.
inline QString textePdf(const QString& chemin)
{
    return sortieOutilPdf(QStringLiteral("pdftotext"), {chemin, QStringLiteral("-")}).simplified();
}

// "Pages:", "Page size:"... as pdfinfo says them.
inline QString infoPdf(const QString& chemin)
{
    return sortieOutilPdf(QStringLiteral("pdfinfo"), {chemin});
}
