#pragma once
#include <QString>

class QWidget;

// When the stocktaking database is a genuine Access file (the Windows
// program's), asks whether to convert it. Yes converts it with the progress
// window, keeps the original untouched beside it as "database.mdb.access"
// and puts the converted file in its place. No, or a failed conversion,
// leaves the original where it was and raises the refusal (with the reason).
// Any other file is left to the connection to open.
void OfferAccessConversion(QWidget *owner, const QString &file);
