/*
 * Wraps a pugixml tree in light handles that store only a raw node pointer, which keeps pugixml
 * types out of the header. XmlDocument::parse() fills the tree held by Impl, root() and
 * documentElement() hand out the first handles, and the XmlNode queries walk on from there.
 * Queries turn the pointer back into a pugixml node and give an empty result for a null handle or
 * a node of an unfitting kind. A new parse() drops the old tree, so handles taken before it must
 * not be used after it.
 */
#include "engine/assets/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace qm {
namespace {

// The cast is unchecked: raw must be null or come from rawOf(), on a tree that still exists.
pugi::xml_node nodeOf(void* raw) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(raw)); }

void* rawOf(pugi::xml_node node) { return node.internal_object(); }

// Recurses through elements in document order, so "Go <b>now</b>!" adds "Go ", "now" and "!" in
// turn. The recursion is bounded because parse() refuses trees deeper than kMaxXmlDepth.
void appendText(pugi::xml_node node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    switch (child.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata: out += child.value(); break;
      case pugi::node_element: appendText(child, out); break;
      default: break;  // comments and instructions are not text
    }
  }
}

// Depth-first: a match is listed before the matches inside it, and the search goes on below a
// match. The caller passes wrap because XmlNode's pointer constructor is private and out of reach
// here.
void collectNamed(pugi::xml_node node, std::string_view name, std::vector<XmlNode>& out,
                  XmlNode (*wrap)(pugi::xml_node)) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (name == child.name()) out.push_back(wrap(child));
    collectNamed(child, name, out, wrap);
  }
}

// The first element nested deeper than kMaxXmlDepth, found without recursion: the readers walk the tree
// recursively, so such a document is refused rather than left to run their stack out.
pugi::xml_node tooDeep(const pugi::xml_node& root) {
  // The number of levels between the root's children and n. A top-level element has depth 0 and
  // counts as level 1, so with a limit of 64 the first element refused is at depth 64.
  int depth = 0;
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_element && depth + 1 > kMaxXmlDepth) return n;
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    // At the end of a branch, climb to the nearest ancestor with a next sibling. Each step up
    // undoes one ++depth, and coming back to the root means the whole tree has been seen.
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == root) return {};
    }
    if (n) n = n.next_sibling();
  }
  return {};
}

}  // namespace

// Lives on the heap, so moving an XmlDocument moves only the pointer and handles into its tree
// stay usable through the new owner.
struct XmlDocument::Impl {
  pugi::xml_document doc;
};

XmlNodeKind XmlNode::kind() const {
  if (!node_) return XmlNodeKind::None;
  switch (nodeOf(node_).type()) {
    case pugi::node_document: return XmlNodeKind::Document;
    case pugi::node_element: return XmlNodeKind::Element;
    case pugi::node_pcdata:
    case pugi::node_cdata: return XmlNodeKind::Text;
    case pugi::node_comment: return XmlNodeKind::Comment;
    default: return XmlNodeKind::Other;
  }
}

std::string XmlNode::name() const { return isElement() ? nodeOf(node_).name() : std::string(); }

std::string XmlNode::value() const {
  // kind() gives None for a null handle, so nodeOf() is reached only with a real node.
  const XmlNodeKind k = kind();
  return k == XmlNodeKind::Text || k == XmlNodeKind::Comment ? nodeOf(node_).value() : std::string();
}

std::vector<XmlAttribute> XmlNode::attributes() const {
  std::vector<XmlAttribute> out;
  if (!isElement()) return out;
  for (pugi::xml_attribute a : nodeOf(node_).attributes()) out.push_back({a.name(), a.value()});
  return out;
}

bool XmlNode::hasAttributes() const { return isElement() && nodeOf(node_).first_attribute(); }

std::string XmlNode::firstAttributeValue() const {
  if (!isElement()) return {};
  const pugi::xml_attribute a = nodeOf(node_).first_attribute();
  return a ? a.value() : std::string();
}

std::string XmlNode::attribute(std::string_view name) const {
  if (!isElement()) return {};
  // When a name is repeated in one element, the first one wins.
  for (pugi::xml_attribute a : nodeOf(node_).attributes())
    if (name == a.name()) return a.value();
  return {};
}

std::vector<XmlNode> XmlNode::children() const {
  std::vector<XmlNode> out;
  if (!node_) return out;
  for (pugi::xml_node child : nodeOf(node_).children()) out.push_back(XmlNode(rawOf(child)));
  return out;
}

std::vector<XmlNode> XmlNode::childElements() const {
  std::vector<XmlNode> out;
  if (!node_) return out;
  for (pugi::xml_node child : nodeOf(node_).children())
    if (child.type() == pugi::node_element) out.push_back(XmlNode(rawOf(child)));
  return out;
}

std::vector<XmlNode> XmlNode::descendants(std::string_view name) const {
  std::vector<XmlNode> out;
  if (!node_) return out;
  collectNamed(nodeOf(node_), name, out, [](pugi::xml_node n) { return XmlNode(rawOf(n)); });
  return out;
}

// A top-level element's parent is the document node, and the document's own parent is an empty
// handle.
XmlNode XmlNode::parent() const {
  if (!node_) return {};
  const pugi::xml_node p = nodeOf(node_).parent();
  return p ? XmlNode(rawOf(p)) : XmlNode();
}

std::string XmlNode::innerText() const {
  if (!node_) return {};
  const pugi::xml_node n = nodeOf(node_);
  // A text node has no children, so appendText() would find nothing in it.
  if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return n.value();
  // Only the first text child is the node's "value"; an entry such as "Go <b>now</b>!" has three pieces.
  std::string out;
  appendText(n, out);
  return out;
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the full Impl type to delete it.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// Two checks, pugixml's syntax and then nesting depth, share one failure path that clears the tree
// and builds the message.
bool XmlDocument::parse(std::string_view text, std::string* error) {
  // A document that was moved from has no Impl and gets a new one.
  if (!impl_) impl_ = std::make_unique<Impl>();
  impl_->doc.reset();
  loaded_ = false;
  errorOffset_ = 0;
  errorDescription_.clear();

  // Default parsing keeps text untrimmed and drops white-space-only text between elements; comments are kept so
  // that readers see them as comments rather than losing track of what was written.
  const unsigned flags = pugi::parse_default | pugi::parse_comments;
  const pugi::xml_parse_result result = impl_->doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
  std::string reason;
  if (result) {
    const pugi::xml_node deep = tooDeep(impl_->doc);
    if (!deep) {
      loaded_ = true;
      return true;
    }
    // Must be read before the reset below destroys the node. A negative offset means the position
    // is not known and becomes 0.
    errorOffset_ = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, deep.offset_debug()));
    reason = "elements are nested deeper than " + std::to_string(kMaxXmlDepth) + " levels";
  } else {
    errorOffset_ = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, result.offset));
    reason = result.description();
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  }
  impl_->doc.reset();
  errorDescription_ = reason;
  if (error) {
    const std::size_t upTo = std::min(errorOffset_, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < upTo; ++i)
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    *error = "line " + std::to_string(line) + ", column " + std::to_string(upTo - lineStart + 1) + " (byte " +
             std::to_string(errorOffset_) + "): " + reason;
  }
  return false;
}

XmlNode XmlDocument::root() const {
  // The pugixml document node exists even when nothing was parsed, so loaded_ has to decide.
  if (!loaded_) return {};
  return XmlNode(rawOf(impl_->doc));
}

XmlNode XmlDocument::documentElement() const {
  if (!loaded_) return {};
  const pugi::xml_node e = impl_->doc.document_element();
  return e ? XmlNode(rawOf(e)) : XmlNode();
}

}  // namespace qm
