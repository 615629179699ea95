#pragma once

#include <QByteArrayList>

class mainWindow;

namespace guitest {

// Loads a bank of programs with these names on the Bank List tab, through the real "Load BANK"
// with a bank file written for it. At least two names: one program alone is no bank.
void showListedBank(mainWindow& w, const QByteArrayList& names);

// "Prog 1" to "Prog n".
QByteArrayList programNames(int n);

}  // namespace guitest
