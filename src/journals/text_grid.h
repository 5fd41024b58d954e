// A grid of texts as the viewers fill it: the one source for the dialogs, the export and the CLI.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tc {

struct TextGrid {
    int fixedRows = 0; // leading rows drawn as headings
    int fixedCols = 0; // leading columns drawn as headings
    int columns = 0;
    QList<QStringList> cells; // cells[row][column]

    static TextGrid Sized(int rows, int cols, int fixedRows = 0, int fixedCols = 0) {
        TextGrid g;
        g.fixedRows = fixedRows;
        g.fixedCols = fixedCols;
        g.columns = cols;
        g.cells.reserve(rows);
        for (int r = 0; r < rows; ++r)
            g.cells.append(QStringList(cols, QString()));
        return g;
    }
    int rowCount() const { return int(cells.size()); }
    int colCount() const { return columns; }
    QString at(int row, int col) const { return cells.at(row).at(col); }
    void set(int row, int col, const QString& text) { cells[row][col] = text; }
    void clearRow(int row) { cells[row].fill(QString()); }

    // Plain text: every cell followed by a tab, every row ended by a line break.
    QString ToText() const {
        QString out;
        for (const QStringList& row : cells) {
            for (const QString& cell : row) {
                out += cell;
                out += u'\t';
            }
            out += '\n';
        }
        return out;
    }
};

} // namespace tc
