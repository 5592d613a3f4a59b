#pragma once
// A report: one loaded template, the caller's data sources and variables, and the prepared pages.
//
// Invariants: loading resets the variables, the pictures and any page set-up; a failed load
// leaves no template, so prepare() fails instead of printing the previous one. prepare() binds
// every expression to the data sources (an unknown source or field is an error) and lays the
// pages out; the layout keeps only where each page starts (row position and running sums), so
// its memory does not grow with the rows, and painting a page walks its rows again. Rows are
// read in each row set's current view (filter and sort) without moving its cursor.
#include "platform/export/TableSource.h"
#include "platform/report/Template.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPrinter;

namespace db {
class RowSet;
}

namespace report {

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    bool loadFromFile(const QString& path, QString* error = nullptr);
    // Loads a changed version of the loaded template (a design saved from the preview), keeping
    // the variables, pictures, data sources and page set-up; on failure the old one stays.
    bool replaceTemplate(const QString& path, QString* error = nullptr);
    bool isLoaded() const;
    QString fileName() const;
    QString title() const; // the template's title ("Kasa Defteri"); empty without a template

    // Variables hold expressions: "'OK'" is the text OK. An unset variable reads as empty.
    void setVariable(const QString& name, const QString& expression);
    // A variable that holds `text` itself: the text literal, a quote inside doubled.
    void setTextVariable(const QString& name, const QString& text);
    QString variable(const QString& name) const;

    void clearDataSources();
    void addDataSource(const QString& name, db::RowSet* rows);
    QStringList dataSourceNames() const;

    bool hasObject(const QString& name) const;
    void setPicture(const QString& name, const QImage& image);
    // A named display format ("Tutar", "Miktar", "Tarih") for the objects' format attribute.
    void setNamedFormat(const QString& name, const QString& pattern);

    // Page size, orientation and margins, in place of the template's until the next load.
    void setPageLayout(const QPageLayout& layout);
    QPageLayout pageLayout() const;

    bool prepare(QString* error = nullptr);
    bool isPrepared() const;
    int pageCount() const;
    // The painter's origin is the top-left corner inside the margins (as on QPrinter and
    // QPdfWriter); its device's resolution gives the scale.
    void paintPage(QPainter& p, int pageIndex) const;

    bool exportPdf(const QString& path, QString* error = nullptr) const;
    QByteArray pdf() const; // empty when not prepared
    bool exportPng(const QString& pathPrefix, QString* error = nullptr) const; // prefix_1.png ...
    bool print(QPrinter& printer, QString* error = nullptr) const;

    // The master rows (each with its detail rows) as tables, one per section (nextTable()): the
    // section's master band's text objects, then its detail band's, are the columns. Null until
    // prepared.
    std::unique_ptr<xport::TableSource> rows() const;

    struct Impl; // the prepared state; defined in Report.cpp

private:
    std::unique_ptr<Impl> d;
};

} // namespace report
