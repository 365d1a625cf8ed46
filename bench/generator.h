// Fills a database with data of realistic shape for the benchmarks.
#pragma once

#include <QString>

namespace bench {

struct GeneratorSizes {
    int devices = 100000;
    int stockRows = 100000;
    int purchaseLines = 100000;
    int salesLines = 100000;
    int categories = 200;
    int suppliers = 500;
    int customers = 1000;
    int warehouses = 8;
    int salespersons = 30;
};

// Makes a new database at path (administrator admin/admin) and fills it.
// Returns false with the reason when the file could not be made.
bool GenerateDatabase(const QString& path, const GeneratorSizes& sizes, QString* error = nullptr);

}  // namespace bench
