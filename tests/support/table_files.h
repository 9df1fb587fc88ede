// The content of files as other programs write them, made from a table whose first row holds the names.
#pragma once

#include "support/rows.h"

#include <QByteArray>

#include <map>

namespace velumo {

/// A dBASE III table. A column without texts is numeric. A deleted record of nines stands before the rows.
QByteArray dbaseFile(const Rows& table);

/// A dBASE III table of as many records as given in one field CODE of one letter: records of 2 bytes, the
/// smallest that a table has, so a file made to be slow to read.
QByteArray dbaseFileOfLetters(qsizetype records);

/// A Lotus WK1 worksheet, column by column.
QByteArray lotusFile(const Rows& table);

/// An Excel 97-2003 workbook written by xlwt; the table is on its second sheet, the active one. Below the
/// names, the cells of the given columns are formulas with the value as their stored result, and those of the
/// columns given a number format, such as "$#,##0.00", are shown in it. A text such as "=55.41*1.15" in a
/// formula column is that formula, which xlwt stores without its result.
QByteArray foreignWorkbookFile(const Rows& table, const std::vector<int>& formulaColumns = {},
                               const std::map<int, QString>& numberFormats = {});

/// An Excel 97-2003 workbook whose sheet has the headings CODE and S1 and below them rows of the number
/// 12345, in as many cells as it has cell formats: each cell has one of its own, and all of them name one
/// number format. Excel itself makes one cell format for many cells, so this is a file made to be slow to
/// read.
QByteArray workbookOfCellFormats(const QString& numberFormat, int count);
/// The same with as many cells as asked for, under cell formats that name the number formats in turn: the
/// cells take the cell formats in turn.
QByteArray workbookOfNumberFormats(const QStringList& numberFormats, int cellFormats, int count);

/// An Access database whose table Fees has the columns CODE, S1 and Note and as many rows as given, codes
/// from 10000 up with 5 in S1 and the memo given.
QByteArray accessFileOfMemos(int rows, const QString& memo);
/// The same, where each row's memo states 3 bytes and names one chain of that many pieces, each of which
/// holds only the place of the next, and the last the memo's text, "x". A file made to be slow to read.
QByteArray accessFileOfMemoChain(int rows, int pieces);
/// The same table with a memo of 200 letters in each row, as the writer stores them, but each memo names one
/// chain of pieces, as many on each of that many pages, which the chain takes in turn. Each piece holds only
/// the place of the next, and the last the memo's text, "x". A file made to be slow to read.
QByteArray accessFileOfMemoSpread(int rows, int pages, int piecesInPage);
/// The same table with one row, whose memo states 3 bytes and names one chain that names each of its pieces
/// once: first one on each of 2,047 pages of two pieces, which are then kept for the other, never named; then
/// 256 on each of two pages in turn, and so on for as many pairs of pages as given, numbered below the
/// others. Each piece holds only the place of the next, and the last the memo's text, "x". A whole file laid
/// out against a table that drops the kept page of lowest number.
QByteArray accessFileOfMemoTurns(int pairs);
/// The same table with a row for each memo given, which the writer stores in a row of its own on a page of
/// long values, as it stores one of a few hundred letters. But the rows name the memos dealt out anew, as
/// years of edits leave a table: row i names memo order[i]. The memos are of one length, since a row states
/// its memo's.
QByteArray accessFileOfDealtMemos(const QStringList& memos, const std::vector<int>& order);
/// An Access database whose table Fees has 240 memo columns and as many rows as given, each memo of 7
/// letters, its number among them all, stored out of the row on pages of long values packed 255 to a page, as
/// another writer stores memos that do not fit a full row. The rows name them dealt out anew: the i-th memo
/// of the rows, by rows and then columns, is number order[i].
QByteArray accessFileOfPackedMemos(const std::vector<int>& order);
/// The table of accessFileOfShortMemos with its memos in order, but each memo a chain whose piece runs on
/// into that of the memo before, and its length takes in the pieces of that many before it, as chains that
/// later rounds of edits link into those of earlier ones. mdbtools reads it whole.
QByteArray accessFileOfLinkedMemos(int rows, int columns, int earlier);
/// An Access database whose table Fees has as many memo columns as given and as many rows, each memo of 63
/// letters of its own: the shortest that the writer stores on a page of long values, and so the table of the
/// most memos for the size of its file. With `dealt`, the rows name them dealt out anew.
QByteArray accessFileOfShortMemos(int rows, int columns, bool dealt);

/// An Access database whose table Fees has the columns CODE and S1 and as many rows as given, codes from
/// 10000 up with 5 in S1, each of which has been moved that many times. Its first place and every one but the
/// last hold the next, and all but the first are marked deleted. Moved once, as Access moves a row that has
/// grown, they read as the table; more often, as no program moves them.
QByteArray accessFileOfMovedRows(int rows, int moves);

/// A SQLite file of as many empty tables, the first named Fees, in pages of 512 bytes, put together byte by
/// byte: SQLite would take half an hour to make 100,000 tables one after another.
QByteArray sqliteFileOfTables(int tables);

} // namespace velumo
