#pragma once

#include <vector>

#include <QString>

// Every SQL text the program runs, made whole: a head that ends where the program appends a value
// gets a sample value, and a head that the program continues with more SQL gets that continuation.
struct CorpusText {
    int line; // in the texts file
    QString jetSql;
};

std::vector<CorpusText> programSqlTexts();
