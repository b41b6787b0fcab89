#include <vexobase/stream/VEXOHTMLStreamFormatter.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/stream/VEXOOutputStream.h>
#include <vexobase/text/Gk_String.h>

namespace {

using Object = VEXOStreamFormatter::VEXOStreamFormatterObject;
using ObjectHandle = VEXOStreamFormatter::VEXOStreamFormatterObjectHandle;

constexpr int kLettersPerDepth = 26;

// The entity of a character that must not stand in HTML text, or null.
const char* entityOf(char c) {
  switch (c) {
  case '<':
    return "&lt;";
  case '>':
    return "&gt;";
  case '&':
    return "&amp;";
  case '"':
    return "&quot;";
  default:
    return nullptr;
  }
}

} // namespace

// A fixed piece of markup.
class VEXOHTMLStreamFormatter::Markup : public Object {
public:
  explicit Markup(const char* markup) : Object(markup) {}
  void dump(VEXOStreamFormatter& f) const override { WriteMarkup(f, text); }
};

// The name of a block's anchor: its letters and "M{" or "M}".
class VEXOHTMLStreamFormatter::Label : public Object {
public:
  Label(const VEXODynamicArray<std::int32_t>& levels, int depth, char brace) : label_("") {
    for (int d = 0; d <= depth && d < levels.size(); ++d) {
      const std::int32_t level = levels[d];
      char part[16] = {static_cast<char>('A' + level), '\0'};
      if (level < 0 || level >= kLettersPerDepth)
        std::snprintf(part, sizeof part, "[%d]", static_cast<int>(level));
      label_.append(part);
    }
    const char end[] = {'M', brace, '\0'};
    label_.append(end);
    text = label_;
  }
  void dump(VEXOStreamFormatter& f) const override { WriteMarkup(f, text); }

private:
  Gk_String label_;
};

// An anchor or a link: the opening markup, the identifier object, '">',
// the text object, "</a>".
class VEXOHTMLStreamFormatter::Reference : public Object {
public:
  Reference(const char* open, const ObjectHandle& identifier, const ObjectHandle& label)
      : Object(open), identifier_(identifier), label_(label) {}
  void dump(VEXOStreamFormatter& f) const override {
    WriteMarkup(f, text);
    f << identifier_;
    WriteMarkup(f, "\">");
    f << label_;
    WriteMarkup(f, "</a>");
  }

  static ObjectHandle anchor(const ObjectHandle& identifier, const ObjectHandle& label) {
    return ObjectHandle(new Reference("<a name= \"", identifier, label));
  }
  static ObjectHandle link(const ObjectHandle& identifier, const ObjectHandle& label) {
    return ObjectHandle(new Reference("<a href=\"#", identifier, label));
  }

private:
  ObjectHandle identifier_;
  ObjectHandle label_;
};

// Indentation by blocks: the margin itself writes nothing.
class VEXOHTMLStreamFormatter::Margin : public VEXOStreamFormatterMargin {
public:
  explicit Margin(VEXOHTMLStreamFormatter* formatter) : VEXOStreamFormatterMargin(formatter) {}

  void dump(VEXOStreamFormatter&) const override {}

  void incr() override {
    const int depth = count;
    if (depth >= 0) {
      if (levels_.size() <= depth)
        levels_.add(0);
      else
        ++levels_[depth];
    }
    VEXOStreamFormatter& f = *formatter;
    f << Reference::anchor(label(depth, '{'), f.empty) << Reference::link(label(depth, '}'), opening_)
      << blockStart_;
    ++count;
  }

  void decr() override {
    const int depth = --count;
    VEXOStreamFormatter& f = *formatter;
    f << blockEnd_ << Reference::anchor(label(depth, '}'), f.empty) << Reference::link(label(depth, '{'), closing_)
      << f.endl;
  }

private:
  ObjectHandle label(int depth, char brace) const { return ObjectHandle(new Label(levels_, depth, brace)); }

  // How many blocks were opened at each depth before the current one.
  VEXODynamicArray<std::int32_t> levels_;
  ObjectHandle opening_{new Markup("{")};
  ObjectHandle closing_{new Markup("}")};
  ObjectHandle blockStart_{new Markup("<BLOCKQUOTE>")};
  ObjectHandle blockEnd_{new Markup("</BLOCKQUOTE>")};
};

VEXOHTMLStreamFormatter::VEXOHTMLStreamFormatter(VEXOOutputStream* stream, const char* title,
                                                 const char* backgroundColor)
    : VEXOStreamFormatter(stream) {
  margin = VEXOStreamFormatterMarginHandle(new Margin(this));
  blank = ObjectHandle(new Markup("&nbsp;"));
  endl = ObjectHandle(new Markup("<br>\r\n"));
  writeRaw("<HTML> <title>");
  dump(title);
  writeRaw("</title><BODY BGCOLOR=\"");
  dump(backgroundColor);
  writeRaw("\" > ");
}

VEXOHTMLStreamFormatter::~VEXOHTMLStreamFormatter() { writeRaw("</BODY> </HTML>"); }

VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOHTMLStreamFormatter::define(long value) {
  const ObjectHandle identifier = VEXOStreamFormatter::define(value);
  return Reference::anchor(identifier, identifier);
}

VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOHTMLStreamFormatter::define(const void* p) {
  const ObjectHandle identifier = VEXOStreamFormatter::define(p);
  return Reference::anchor(identifier, identifier);
}

// The plain refer() would reach back into define(), which here makes an
// anchor; the identifier is the plain object itself.
VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOHTMLStreamFormatter::refer(long value) {
  const ObjectHandle identifier = VEXOStreamFormatter::define(value);
  return Reference::link(identifier, identifier);
}

VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOHTMLStreamFormatter::refer(const void* p) {
  const ObjectHandle identifier = VEXOStreamFormatter::define(p);
  return Reference::link(identifier, identifier);
}

void VEXOHTMLStreamFormatter::dump(const char* text) {
  if (stream == nullptr || text == nullptr)
    return;
  const char* run = text;
  for (const char* c = text; *c != '\0'; ++c) {
    const char* entity = entityOf(*c);
    if (entity == nullptr)
      continue;
    stream->write(run, static_cast<int>(c - run));
    writeRaw(entity);
    run = c + 1;
  }
  writeRaw(run);
}

void VEXOHTMLStreamFormatter::dump(char c) {
  const char* entity = entityOf(c);
  if (entity == nullptr)
    VEXOStreamFormatter::dump(c);
  else
    writeRaw(entity);
}

void VEXOHTMLStreamFormatter::WriteMarkup(VEXOStreamFormatter& f, const char* markup) {
  if (auto* html = dynamic_cast<VEXOHTMLStreamFormatter*>(&f))
    html->writeRaw(markup);
  else
    f << markup;
}

void VEXOHTMLStreamFormatter::writeRaw(const char* markup) {
  if (stream != nullptr)
    stream->write(markup, static_cast<int>(std::strlen(markup)));
}
