#ifndef VEXOBASE_STREAM_VEXOHTMLSTREAMFORMATTER_H
#define VEXOBASE_STREAM_VEXOHTMLSTREAMFORMATTER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

// The dumps of VEXOStreamFormatter as a browsable HTML page. Callers write
// exactly as for the plain formatter; the layout objects it installs turn
// `endl` into "<br>\r\n", `blank` into "&nbsp;", and every nested block
// (margin->incr() ... margin->decr()) into a <BLOCKQUOTE> with a pair of
// anchors, so that a reader can jump from the opening of a block to its end
// and back:
//
//   <a name= "BAM{"></a><a href="#BAM}">{</a><BLOCKQUOTE> ... </BLOCKQUOTE>
//   <a name= "BAM}"></a><a href="#BAM{">}</a><br>
//
// A block's label has one letter per depth, 'A' plus the number of blocks
// opened before at that depth ("A", then "B"; the first block inside "B" is
// "BA"), followed by "M{" or "M}". From the 27th block at one depth on, that
// depth's part of the label is the number in brackets ("[26]"), so labels
// stay distinct and plain. A margin->decr() without its incr() closes
// nothing: the label of a depth below zero has no letters.
//
// define() makes a named anchor and refer() a link to it, so references
// between dumped objects become hyperlinks: refer(42) jumps to define(42).
//
// Text written through the formatter (strings, values, names, the title) is
// escaped: '<', '>', '&' and '"' become "&lt;", "&gt;", "&amp;" and
// "&quot;". The markup of the page and of its layout objects is written as
// it stands.
class VEXOBASE_API VEXOHTMLStreamFormatter : public VEXOStreamFormatter {
public:
  // Writes the page header: "<HTML> <title>", the title, "</title>",
  // "<BODY BGCOLOR=\"", the colour and "\" > ".
  VEXOHTMLStreamFormatter(VEXOOutputStream* stream, const char* title, const char* backgroundColor);
  // Copies share the layout objects, and so the page's block labels.
  VEXOHTMLStreamFormatter(const VEXOHTMLStreamFormatter& other) = default;
  VEXOHTMLStreamFormatter& operator=(const VEXOHTMLStreamFormatter& other) = default;
  // Writes "</BODY> </HTML>", then flushes the stream.
  ~VEXOHTMLStreamFormatter() override;

  // An anchor named and labelled with the number or the pointer (as the
  // plain formatter writes them: 42, 0x55d0c0a0, NULL).
  VEXOStreamFormatterObjectHandle define(long value) override;
  VEXOStreamFormatterObjectHandle define(const void* p) override;
  // A link to the anchor that define() makes for the same argument.
  VEXOStreamFormatterObjectHandle refer(long value) override;
  VEXOStreamFormatterObjectHandle refer(const void* p) override;

protected:
  using VEXOStreamFormatter::dump;
  // Escaped text.
  void dump(const char* text) override;
  void dump(char c) override;

private:
  class Markup;
  class Label;
  class Reference;
  class Margin;

  // Writes markup unescaped when f is an HTML formatter; through a plain
  // formatter (a sliced copy) it is ordinary text.
  static void WriteMarkup(VEXOStreamFormatter& f, const char* markup);
  void writeRaw(const char* markup);
};

#endif
