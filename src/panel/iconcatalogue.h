#pragma once

// Qt
#include <QString>

// The catalogue of panel icons and how the picker pages through it: 20 cells
// per page, pages 1..5 full, page 6 holding icons 101..110 in cells 1..10.
namespace IconCatalogue {

constexpr int IconCount = 110;
constexpr int CellsPerPage = 20;
constexpr int PageCount = 6;

// The icon that cell 1..20 shows on page 1..6, or 0 when the cell is empty.
int iconNumber(int page, int cell);
// "ikona001" .. "ikona110".
QString resourceName(int icon);
// The hint of a cell: "Identyfikator ikony: " and the number the cell writes.
QString cellHint(int page, int cell);
// Caption of the page button: "1...20" .. "101...110".
QString pageCaption(int page);

} // namespace IconCatalogue
