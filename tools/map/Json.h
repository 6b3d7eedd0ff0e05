#pragma once
// Reading a map description strictly (every key must be known, every value of the expected type; errors name the
// JSON path) and writing the generated world template as JSON text for people.

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace mapgen {

using nlohmann::json;
using Out = nlohmann::ordered_json;  // the template keeps its keys in the order written

struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A JSON object being read: every key must be taken, so a misspelt key is an error rather than silently ignored.
class Node {
 public:
  Node(const json& j, std::string path);

  const std::string& path() const { return path_; }
  [[noreturn]] void fail(const std::string& what) const { throw DataError(path_.empty() ? what : path_ + ": " + what); }
  bool has(const std::string& key) const { return j_.contains(key); }

  double number(const std::string& key) const;
  double number(const std::string& key, double fallback) const { return has(key) ? number(key) : fallback; }
  double positive(const std::string& key) const;
  double positive(const std::string& key, double fallback) const { return has(key) ? positive(key) : fallback; }
  int integer(const std::string& key) const;
  int integer(const std::string& key, int fallback) const { return has(key) ? integer(key) : fallback; }
  std::string text(const std::string& key) const;
  std::string text(const std::string& key, const std::string& fallback) const {
    return has(key) ? text(key) : fallback;
  }
  bool flag(const std::string& key, bool fallback) const;
  std::vector<double> numbers(const std::string& key, std::size_t count) const;
  std::vector<std::string> texts(const std::string& key) const;
  Node object(const std::string& key) const { return Node(at(key), path_ + "/" + key); }
  /// A non-empty list of [r, g, b] colours (components 0..1).
  std::vector<std::vector<double>> colors(const std::string& key) const;
  /// A list of [x, z] pairs.
  std::vector<std::pair<double, double>> pairList(const std::string& key) const;
  /// The elements of a list (each read with `read`); an absent key is an empty list.
  template <class T>
  std::vector<T> list(const std::string& key, const std::function<T(const Node&)>& read) const {
    std::vector<T> out;
    if (!has(key)) return out;
    const json& v = at(key);
    if (!v.is_array()) failAt(key, "expected a list");
    for (std::size_t i = 0; i < v.size(); ++i)
      out.push_back(read(Node(v[i], path_ + "/" + key + "/" + std::to_string(i))));
    return out;
  }
  /// An object of "name": number pairs (weights), in the file's key order.
  std::vector<std::pair<std::string, double>> weights(const std::string& key) const;
  /// Fails on any key not in `known` (notes: "comment" and keys starting with "//").
  void only(std::initializer_list<const char*> known) const;

 private:
  const json& at(const std::string& key) const;
  [[noreturn]] void failAt(const std::string& key, const std::string& what) const {
    throw DataError(path_ + "/" + key + ": " + what);
  }
  const json& j_;
  std::string path_;
};

double cm(double v);                     ///< rounded to 1 cm, so output numbers are stable
Out vec3(double x, double y, double z);  ///< [x, y, z] in cm steps
Out rgba(const std::vector<double>& c);  ///< [r, g, b, 1]

/// JSON text for people: one key per line, short lists of numbers and short objects on one line.
std::string formatJson(const Out& v);

}  // namespace mapgen
