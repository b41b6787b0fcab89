#include <vexobase/stream/VEXOHTMLStreamFormatter.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vexobase/stream/VEXOStringOutputStream.h>
#include <vexobase/text/Gk_String.h>
#include <vexobase/text/VEXOString.h>

namespace {

std::vector<std::string> matches(const std::string& page, const char* pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(page.begin(), page.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

std::vector<std::string> anchors(const std::string& page) { return matches(page, "<a name= \"([^\"]*)\">"); }
std::vector<std::string> links(const std::string& page) { return matches(page, "<a href=\"#([^\"]*)\">"); }

// A dump as objects write theirs: a line, then each child in a nested block.
struct Node {
  std::string name;
  std::vector<Node> children;
};

void dumpNode(VEXOStreamFormatter& f, const Node& node) {
  f << f.margin << node.name.c_str() << f.endl;
  if (node.children.empty())
    return;
  f.margin->incr();
  for (const Node& child : node.children)
    dumpNode(f, child);
  f.margin->decr();
}

Node tree(int depth, int width) {
  Node node{"node <" + std::to_string(depth) + "> & \"kids\"", {}};
  if (depth > 0)
    for (int i = 0; i < width; ++i)
      node.children.push_back(tree(depth - 1, width));
  return node;
}

} // namespace

TEST(VEXOHTMLStreamFormatter, PageWithOneNestedBlock) {
  VEXOStringOutputStream out;
  {
    VEXOHTMLStreamFormatter f(&out, "Dump", "#FFFFFF");
    f << f.margin << "outer" << f.endl;
    f.margin->incr();
    f << f.margin << "inner" << f.blank << 1 << f.endl;
    f.margin->decr();
  }
  EXPECT_EQ(std::string(out.contents()),
            "<HTML> <title>Dump</title><BODY BGCOLOR=\"#FFFFFF\" > outer<br>\r\n"
            "<a name= \"AM{\"></a><a href=\"#AM}\">{</a><BLOCKQUOTE>inner&nbsp;1<br>\r\n"
            "</BLOCKQUOTE><a name= \"AM}\"></a><a href=\"#AM{\">}</a><br>\r\n"
            "</BODY> </HTML>");
}

TEST(VEXOHTMLStreamFormatter, BlockLabelsCountPerDepth) {
  VEXOStringOutputStream out;
  {
    VEXOHTMLStreamFormatter f(&out, "t", "white");
    f.margin->incr();
    f.margin->decr();
    // A copy shares the margin, and with it the page's labels.
    VEXOHTMLStreamFormatter copy(f);
    copy.margin->incr();
    f.margin->incr();
    f.margin->decr();
    copy.margin->decr();
  }
  EXPECT_EQ(anchors(out.contents()), (std::vector<std::string>{"AM{", "AM}", "BM{", "BAM{", "BAM}", "BM}"}));
}

TEST(VEXOHTMLStreamFormatter, NestedDumpsGivePairedAnchorsAndResolvableLinks) {
  VEXOStringOutputStream out;
  {
    VEXOHTMLStreamFormatter f(&out, "Model", "#E0E0E0");
    // More than 26 blocks at the outer depth, each holding a small tree.
    Node root{"root", {}};
    for (int i = 0; i < 30; ++i)
      root.children.push_back(tree(2, 3));
    dumpNode(f, root);
    f << f.define(7L) << f.refer(7L) << f.endl;
  }
  const std::string page = out.contents();
  const std::vector<std::string> names = anchors(page);
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size()) << "an anchor name is used twice";

  int opened = 0;
  for (const std::string& name : names) {
    EXPECT_TRUE(std::regex_match(name, std::regex("([A-Z]|\\[[0-9]+\\])*M[{}]|7"))) << name;
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "M{") == 0) {
      ++opened;
      EXPECT_EQ(unique.count(name.substr(0, name.size() - 1) + "}"), 1u) << name;
    }
  }
  // One block for the root, one for each of its 30 children and 3 below each.
  EXPECT_EQ(opened, 1 + 30 + 30 * 3);
  for (const std::string& target : links(page))
    EXPECT_EQ(unique.count(target), 1u) << target;
  // Every block is closed where it was opened.
  EXPECT_EQ(matches(page, "(<BLOCKQUOTE>)").size(), matches(page, "(</BLOCKQUOTE>)").size());
}

TEST(VEXOHTMLStreamFormatter, DefineMakesAnAnchorAndReferLinksToIt) {
  VEXOStringOutputStream out;
  int object = 0;
  {
    VEXOHTMLStreamFormatter f(&out, "t", "c");
    f << f.define(42L) << f.refer(42L) << f.define(&object) << f.refer(&object)
      << f.define(static_cast<const void*>(nullptr));
  }
  const std::string page = out.contents();
  EXPECT_NE(page.find("<a name= \"42\">42</a><a href=\"#42\">42</a>"), std::string::npos) << page;
  const std::vector<std::string> names = anchors(page);
  const std::vector<std::string> targets = links(page);
  ASSERT_EQ(names.size(), 3u);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(names[1], targets[1]);
  EXPECT_EQ(names[1].rfind("0x", 0), 0u) << names[1];
  EXPECT_EQ(names[2], "NULL");
}

TEST(VEXOHTMLStreamFormatter, DumpedTextIsEscaped) {
  VEXOStringOutputStream out;
  {
    VEXOHTMLStreamFormatter f(&out, "a<b>", "\"red");
    f << "x<y & \"z\"" << '>' << 'k' << VEXOString("<s>") << Gk_String("&g") << f.format("%s", "<f>");
  }
  EXPECT_EQ(std::string(out.contents()), "<HTML> <title>a&lt;b&gt;</title><BODY BGCOLOR=\"&quot;red\" > "
                                         "x&lt;y &amp; &quot;z&quot;&gt;k&lt;s&gt;&amp;g&lt;f&gt;</BODY> </HTML>");
}

TEST(VEXOHTMLStreamFormatter, UnmatchedCloseAndSlicedCopiesStaySafe) {
  VEXOStringOutputStream out;
  {
    VEXOHTMLStreamFormatter f(&out, "t", "c");
    f.margin->decr();
    f.margin->incr();
    // A plain copy shares the objects and writes their markup as text.
    VEXOStreamFormatter plain(f);
    plain << plain.blank;
  }
  const std::string page = out.contents();
  EXPECT_EQ(anchors(page), (std::vector<std::string>{"M}", "M{"}));
  EXPECT_NE(page.find("&nbsp;"), std::string::npos);
}
