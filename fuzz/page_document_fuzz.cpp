// Page documents as sumwell3-pdf reads them: any bytes are refused or give
// a document, and any document the decoder takes is typeset into sheets
// without a crash, each sheet's type at least a point.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "render/page_document.h"
#include "render/typeset_pdf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<PageDocument> document = decodePageDocument(text, why);
    if (!document) {
        if (why.empty()) std::abort();
        return 0;
    }
    for (const LaidSheet& sheet : typesetDocument(*document, FontMetrics{}))
        if (!(sheet.typeSize >= 0.99)) std::abort();
    return 0;
}
