// The yardstick of the whole-process figures: loads an XML file with the reader and the options
// the conversion uses, and does nothing else.
//
// usage: quilmere_load_only FILE.xml

#include <tinyxml2.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilmere_load_only FILE.xml\n");
        return 2;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    return document.LoadFile(argv[1]) == tinyxml2::XML_SUCCESS ? 0 : 1;
}
