// PlistWriter: format-2 sheet metadata as plain text, byte for byte the same for the same sheet.
#include "PlistWriter.h"

#include <sstream>

namespace assetc {

namespace {

// Reads each source character once, so the ampersands it writes are not escaped again: a&b becomes
// a&amp;b. Quotes pass unchanged, which is fine because the results are used only as element text,
// not in attributes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Gives {3,4} for 3 and 4. A rectangle is two such pairs inside one more pair of braces, which the
// caller adds.
std::string pair(int a, int b) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "{" + std::string.
    std::string out(1, '{');
    out += std::to_string(a);
    out += ',';
    out += std::to_string(b);
    out += '}';
    return out;
}

} // namespace

std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<plist version=\"1.0\">\n"
        << "<dict>\n"
        << "  <key>frames</key>\n"
        << "  <dict>\n";
    // Writes the frames in the order given; packSheet has sorted them by name, which keeps the
    // output stable.
    for (const PackedFrame& frame : sheet.frames) {
        // One size serves the frame, source rectangle and source size, as nothing is trimmed. A
        // 30x40 frame at (2,2) gets the frame {{2,2},{30,40}} and the source rectangle
        // {{0,0},{30,40}}.
        std::string size = pair(frame.width, frame.height);
        out << "    <key>" << escaped(frame.name) << "</key>\n"
            << "    <dict>\n"
            << "      <key>frame</key><string>{" << pair(frame.x, frame.y) << "," << size
            << "}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceColorRect</key><string>{{0,0}," << size << "}</string>\n"
            << "      <key>sourceSize</key><string>" << size << "</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n"
        << "  <key>metadata</key>\n"
        << "  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>size</key><string>" << pair(sheet.width, sheet.height) << "</string>\n"
        << "    <key>textureFileName</key><string>" << escaped(textureFileName) << "</string>\n"
        << "  </dict>\n"
        << "</dict>\n"
        << "</plist>\n";
    return out.str();
}

} // namespace assetc
