/*
 * Turns translation units into XLIFF 1.2 text and back. Writing sends elements through a thin
 * wrapper over libxml2's streaming writer into a memory buffer; reading parses the text into a
 * tree, checks its root and the number of file elements, then collects the units below the body.
 * Both directions share one mapping for wordings: a wildcard or line feed leaves as an inline
 * element and returns as one character. A failure of the whole text ends the read with the
 * result's error, while a failure inside a unit is kept in that unit and the remaining units are
 * still read.
 */
#include "Xliff.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <cstring>
#include <memory>

#include "kit/Unicode.h"

namespace translation_kit {

namespace {

constexpr const char* kNamespace = "urn:oasis:names:tc:xliff:document:1.2";
// XML 1.0 does not allow U+0002, not even as a character reference, so a wildcard has to travel as
// an element.
constexpr char16_t kWildcard = 0x0002;

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

std::string utf8_of(const std::u16string& s)
{
    // One 16-bit unit takes at most three bytes in UTF-8: three euro signs need 9, and the buffer
    // gets 10. The resize then cuts it to the length the conversion returns.
    std::string out(s.size() * 3 + 1, '\0');
    out.resize(kit::unicode::toUtf8(out.data(), out.size(), std::u16string(s).c_str()));
    return out;
}

// Does not own the libxml2 writer; write_xliff creates and frees it. Attributes must directly
// follow start(), because text, raw output or a child element closes the start tag, and each
// start() needs its end().
struct Writer {
    xmlTextWriterPtr w;
    // Goes out unescaped, so it is used only for the indentation between elements; text() escapes
    // characters such as & and <.
    void raw(const char* s) { xmlTextWriterWriteRaw(w, X(s)); }
    void start(const char* name) { xmlTextWriterStartElement(w, X(name)); }
    void end() { xmlTextWriterEndElement(w); }
    void attribute(const char* name, const std::string& value)
    {
        xmlTextWriterWriteAttribute(w, X(name), X(value.c_str()));
    }
    void text(const std::string& s) { xmlTextWriterWriteString(w, X(s.c_str())); }
    // A wording with its placeholders; their ids run through the unit.
    void wording(const std::u16string& s)
    {
        // Wildcards and feeds count separately: wildcard, "a", wildcard, line feed gives the ids
        // w1, w2 and lf1, with {1} and {2} as the wildcards' equivalent text.
        int wildcards = 0, feeds = 0;
        std::u16string run;
        auto flush = [&] {
            if (!run.empty()) text(utf8_of(run));
            run.clear();
        };
        for (char16_t c : s) {
            if (c != kWildcard && c != u'\n') {
                run += c;
                continue;
            }
            // The text collected so far must go out before the placeholder, or the two would
            // change places.
            flush();
            start("x");
            if (c == kWildcard) {
                attribute("id", "w" + std::to_string(++wildcards));
                attribute("ctype", "x-wildcard");
                attribute("equiv-text", "{" + std::to_string(wildcards) + "}");
            } else {
                attribute("id", "lf" + std::to_string(++feeds));
                attribute("ctype", "lb");
                attribute("equiv-text", "\n");
            }
            end();
        }
        // Writes what follows the last placeholder, or the whole wording when it has none.
        flush();
    }
};

// The text of a <source> or <target> element with its placeholders.
bool read_wording(xmlNodePtr element, std::u16string& out, std::string& error)
{
    // Appends to the string passed in, so callers hand over an empty one. On failure it keeps what
    // was read up to that point, and only the error tells that the wording is incomplete.
    for (xmlNodePtr n = element->children; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            const char* p = reinterpret_cast<const char*>(n->content);
            // Code points first, to refuse those beyond the 16-bit range.
            const size_t len = std::strlen(p);
            size_t i = 0;
            while (i < len) {
                const unsigned char b = static_cast<unsigned char>(p[i]);
                char32_t c = b;
                // The lead byte gives the number of continuation bytes, each adding six bits. For
                // E2 82 AC two bytes follow: E2 leaves 2, then 2 * 64 + 2 = 130, then 130 * 64 +
                // 44 = 8364, which is U+20AC.
                int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                if (extra) c = b & (0x3F >> extra);
                for (int k = 1; k <= extra && i + k < len; ++k) c = (c << 6) | (p[i + k] & 0x3F);
                i += size_t(extra) + 1;
                // Such a character would need two 16-bit units, while a wording is handled as one
                // unit per character.
                if (c > 0xFFFF) {
                    char buf[32];
                    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
                    error = std::string("a character outside the 16-bit range (") + buf + ")";
                    return false;
                }
                if (c == u'\t') {
                    error = "a tab (the table cannot hold one)";
                    return false;
                }
                out += char16_t(c);
            }
        } else if (n->type == XML_ENTITY_REF_NODE) {
            // The predefined ones, such as &amp;, arrive from the parser as plain text; this
            // branch meets references to other entities, which stay nodes because the parser is
            // not asked to replace them.
            error = "an entity reference &" + std::string(reinterpret_cast<const char*>(n->name)) +
                    "; (entities are not read)";
            return false;
        } else if (n->type == XML_ELEMENT_NODE) {
            const std::string name = reinterpret_cast<const char*>(n->name);
            xmlChar* ctype = xmlGetProp(n, X("ctype"));
            const std::string kind = ctype ? reinterpret_cast<const char*>(ctype) : "";
            xmlFree(ctype);
            // Only the element name and ctype decide; id and equiv-text are ignored, so
            // placeholders may be reordered or renumbered.
            if (name == "x" && kind == "x-wildcard") out += kWildcard;
            else if (name == "x" && kind == "lb") out += u'\n';
            else {
                error = "an inline element <" + name + (kind.empty() ? "" : " ctype=\"" + kind + "\"") +
                        "> that the instrument's texts cannot hold";
                return false;
            }
        }
    }
    return true;
}

std::string property(xmlNodePtr n, const char* name)
{
    xmlChar* v = xmlGetProp(n, X(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

bool is(xmlNodePtr n, const char* name)
{
    // Compares the name without its prefix, so elements match whether or not the file uses a
    // namespace prefix.
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

void read_units(xmlNodePtr parent, std::vector<XliffUnit>& units)
{
    for (xmlNodePtr n = parent->children; n; n = n->next) {
        if (is(n, "group")) {
            // Groups may nest to any depth; their units join the same flat list in document order.
            read_units(n, units);
            continue;
        }
        if (!is(n, "trans-unit")) continue;
        XliffUnit u;
        u.id = property(n, "id");
        u.resname = property(n, "resname");
        bool has_source = false;
        // Looks at direct children only, so a target nested deeper, as in an alt-trans element, is
        // not taken for the unit's own.
        for (xmlNodePtr c = n->children; c; c = c->next) {
            if (is(c, "source")) {
                has_source = true;
                if (!read_wording(c, u.source, u.error)) u.error = "source: " + u.error;
            } else if (is(c, "target") && u.error.empty()) {
                // Set even for an empty target, which keeps it distinct from a missing one. After
                // an error the target is not read, so the first reason stands.
                u.has_target = true;
                u.state = property(c, "state");
                if (!read_wording(c, u.target, u.error)) u.error = "target: " + u.error;
            }
        }
        if (!has_source && u.error.empty()) u.error = "no <source>";
        units.push_back(std::move(u));
    }
}

// Keep libxml2 from printing its messages; read_xliff takes the reason from the parser context
// instead.
void ignore_messages(void*, const char*, ...) {}
void ignore_structured(void*, xmlErrorPtr) {}

}  // namespace

std::string write_xliff(const XliffFile& file)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    Writer w{xmlNewTextWriterMemory(buffer, 0)};
    xmlTextWriterStartDocument(w.w, "1.0", "UTF-8", nullptr);
    w.start("xliff");
    w.attribute("version", "1.2");
    w.attribute("xmlns", kNamespace);
    w.raw("\n  ");
    w.start("file");
    w.attribute("original", file.original);
    w.attribute("source-language", file.source_language);
    w.attribute("target-language", file.target_language);
    w.attribute("datatype", "plaintext");
    w.attribute("product-name", "QRT9");
    w.raw("\n    ");
    w.start("header");
    if (!file.header_note.empty()) {
        w.start("note");
        w.text(file.header_note);
        w.end();
    }
    w.end();
    w.raw("\n    ");
    w.start("body");
    for (const XliffUnit& u : file.units) {
        // Line breaks and indentation go between the structural elements only. Inside a source or
        // target they would be read back as part of the wording.
        w.raw("\n      ");
        w.start("trans-unit");
        w.attribute("id", u.id);
        w.attribute("resname", u.resname);
        w.attribute("xml:space", "preserve");
        if (u.max_width > 0) {
            w.attribute("maxwidth", std::to_string(u.max_width));
            w.attribute("size-unit", "pixel");
        }
        w.raw("\n        ");
        w.start("source");
        w.wording(u.source);
        w.end();
        if (u.has_target) {
            w.raw("\n        ");
            w.start("target");
            if (!u.state.empty()) w.attribute("state", u.state);
            w.wording(u.target);
            w.end();
        }
        if (!u.note.empty()) {
            w.raw("\n        ");
            w.start("note");
            w.attribute("from", "qrt9");
            w.text(u.note);
            w.end();
        }
        w.raw("\n      ");
        w.end();
    }
    w.raw("\n    ");
    w.end();
    w.raw("\n  ");
    w.end();
    w.raw("\n");
    w.end();
    xmlTextWriterEndDocument(w.w);
    // Freeing the writer flushes its remaining output into the buffer but leaves the buffer alive,
    // so the content is taken after this call and the buffer is freed separately.
    xmlFreeTextWriter(w.w);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer)), size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return out;
}

XliffRead read_xliff(const std::string& text)
{
    XliffRead result;
    xmlSetGenericErrorFunc(nullptr, ignore_messages);
    xmlSetStructuredErrorFunc(nullptr, ignore_structured);
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt) {
        result.error = "cannot start the XML reader";
        return result;
    }
    // No network, no external entities, no DTD loading.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // Both the tree and the parser context are released on every return below; the result holds
    // copies of the strings, not pointers into the tree.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlCtxtReadMemory(ctxt.get(), text.data(), int(text.size()), "translation.xlf", "UTF-8", options), xmlFreeDoc);
    if (!doc || !ctxt->wellFormed) {
        // The error belongs to the context and may be absent, hence the checks before its message
        // and line are used.
        const xmlError* e = xmlCtxtGetLastError(ctxt.get());
        std::string message = e && e->message ? e->message : "unknown error";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        result.error = "malformed XML" + (e ? " at line " + std::to_string(e->line) : std::string()) + ": " + message;
        return result;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    if (!root || !is(root, "xliff")) {
        result.error = std::string("not an XLIFF file (its root element is <") +
                       (root ? reinterpret_cast<const char*>(root->name) : "") + ">)";
        return result;
    }
    const std::string version = property(root, "version");
    const char* ns = root->ns && root->ns->href ? reinterpret_cast<const char*>(root->ns->href) : "";
    // A root without a namespace is accepted if its version is 1.2; a different namespace is
    // refused.
    if (version != "1.2" || (*ns && std::strcmp(ns, kNamespace) != 0)) {
        result.error = "an XLIFF file of version " + (version.empty() ? std::string("(none)") : version) +
                       ": only XLIFF 1.2 is read";
        return result;
    }
    std::vector<xmlNodePtr> files;
    for (xmlNodePtr n = root->children; n; n = n->next) {
        if (is(n, "file")) files.push_back(n);
    }
    if (files.size() != 1) {
        result.error = std::to_string(files.size()) + " <file> elements: a file holds the texts of one language";
        return result;
    }
    XliffFile& f = result.file;
    // A missing attribute reads as an empty string and replaces the default that XliffFile sets.
    f.original = property(files[0], "original");
    f.source_language = property(files[0], "source-language");
    f.target_language = property(files[0], "target-language");
    // The header is passed over, so header_note stays empty after a read.
    for (xmlNodePtr n = files[0]->children; n; n = n->next) {
        if (is(n, "body")) read_units(n, f.units);
    }
    return result;
}

}  // namespace translation_kit
