#pragma once

class QTabWidget;

// Ctrl+Tab / Ctrl+Shift+Tab and Ctrl+PgDown / Ctrl+PgUp turn the pages of a page
// control from wherever the focus is in its window: a spin box or a table would
// otherwise take Ctrl+PgDown for itself, and a text box Ctrl+Tab. Hidden pages
// are passed over; the focus goes to the page's tab, which a screen reader announces.
namespace PageKeys {

void install(QTabWidget *pages);

} // namespace PageKeys
