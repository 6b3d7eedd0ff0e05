#pragma once
// A parsed XML document, read-only, for the data files the game reads as XML (the localized string tables).
//
// Parsing keeps comments as nodes (so a reader can tell them apart and skip them), decodes the predefined entities
// and character references in text and attribute values, normalises line ends to line feeds, keeps text exactly as
// written (no trimming) and drops text nodes made only of white space. Text comes out as UTF-8. An ampersand that
// starts no known entity is kept as written rather than refused.
//
//   XmlDocument doc;
//   std::string error;
//   if (!doc.parse(text, &error)) { log::error("strings.xml: " + error); return; }
//   for (XmlNode s : doc.root().descendants("string")) use(s.firstAttributeValue(), s.innerText());
//
// Nodes are light handles into their document: copy them freely, but use them only while the document lives.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

enum class XmlNodeKind {
  None,      ///< an empty handle
  Document,  ///< the document itself (the parent of the top-level element)
  Element,   ///< <name attr="...">...</name>
  Text,      ///< character data, plain or CDATA
  Comment,   ///< <!-- ... -->
  Other,     ///< declaration, processing instruction, doctype
};

struct XmlAttribute {
  std::string name;
  std::string value;  ///< entities decoded
};

class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return node_ != nullptr; }
  XmlNodeKind kind() const;
  bool isElement() const { return kind() == XmlNodeKind::Element; }
  /// The element's tag name; empty for other kinds.
  std::string name() const;
  /// A text or comment node's own text (entities decoded); empty for other kinds.
  std::string value() const;

  /// The element's attributes in document order.
  std::vector<XmlAttribute> attributes() const;
  bool hasAttributes() const;
  /// The value of the first attribute, whatever its name; empty when the element has none.
  std::string firstAttributeValue() const;
  /// The value of the attribute of that name; empty when there is none.
  std::string attribute(std::string_view name) const;

  /// Every child node in document order (elements, text, comments, ...).
  std::vector<XmlNode> children() const;
  /// Child elements only, in document order.
  std::vector<XmlNode> childElements() const;
  /// Elements named `name` anywhere below this node (not this node itself), in document order.
  std::vector<XmlNode> descendants(std::string_view name) const;
  XmlNode parent() const;

  /// The text of every text and CDATA node below this node, joined in document order (comments left out). For a
  /// text node, its own text.
  std::string innerText() const;

  friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.node_ == b.node_; }

 private:
  friend class XmlDocument;
  explicit XmlNode(void* node) : node_(node) {}
  void* node_ = nullptr;  // the parser's node record, owned by the document
};

/// Elements inside each other, counting the top-level one: the string tables reach 3.
constexpr int kMaxXmlDepth = 64;

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  /// Parses UTF-8 text (a byte-order mark, or UTF-16 with one, is recognised). On malformed text, or elements
  /// nested deeper than kMaxXmlDepth, returns false,
  /// leaves the document empty and, when `error` is given, fills it with the place and the reason:
  /// "line 3, column 17 (byte 58): start-end tags mismatch".
  bool parse(std::string_view text, std::string* error = nullptr);

  /// True after a successful parse.
  bool loaded() const { return loaded_; }
  /// The document node (empty handle before a successful parse).
  XmlNode root() const;
  /// The top-level element (empty handle when there is none).
  XmlNode documentElement() const;

  /// Where the last parse failed: byte offset into the text, and what was wrong (empty after success).
  std::size_t errorOffset() const { return errorOffset_; }
  const std::string& errorDescription() const { return errorDescription_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool loaded_ = false;
  std::size_t errorOffset_ = 0;
  std::string errorDescription_;
};

}  // namespace qm
