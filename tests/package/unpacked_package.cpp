#include "unpacked_package.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "command.hpp"

namespace quorvane::test_support {

UnpackedPackage::UnpackedPackage() : root_(scratch_.file("root")) {
    if (run_command({"dpkg-deb", "-x", QUORVANE_DEB_PACKAGE, root_}).exit_status != 0) {
        throw std::runtime_error("dpkg-deb cannot unpack " QUORVANE_DEB_PACKAGE);
    }
}

std::string UnpackedPackage::read(std::string_view installed) const {
    std::ifstream in(path(installed), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path(installed));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quorvane::test_support
