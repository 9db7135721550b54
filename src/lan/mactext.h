#pragma once

// Qt
#include <QByteArrayView>
#include <QString>

// Six bytes as two upper-case hex digits each, joined by ":" (00:1A:2B:3C:4D:5E).
// Bytes missing from a short input read as zero.
QString MacText(QByteArrayView mac);
