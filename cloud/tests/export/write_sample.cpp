// Writes the sample export below the folder given, for the read-back check
// in tests/cloud/export.test.mjs; prints the answer.
#include <iostream>

#include "sample_table.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_export_sample <storage folder>\n";
        return 2;
    }
    const cloud::exporting::Destination destination{argv[1], "https://127.0.0.1:1", "c1", 1'797'168'800'020};
    const auto answer = cloud::exporting::write_export(destination, cloud::exporting::testing::sample_table());
    if (!answer) {
        std::cerr << answer.refusal().message << "\n";
        return 1;
    }
    std::cout << answer->dump() << "\n";
    return 0;
}
