// Generates the benchmark databases of 1, 3 and 10 years (or of the ages
// given as arguments) that do not exist yet. The other benchmarks make a
// missing one on first use too; this lets it be made ahead, in the background.
#include <QCoreApplication>
#include <cstdio>

#include "bench/BenchDatabase.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> ages;
    for (int i = 1; i < argc; ++i) ages.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (ages.empty())
        ages = kBenchYears;
    for (int years : ages) std::printf("%s\n", qPrintable(ensureBenchDatabase(years)));
    return 0;
}
