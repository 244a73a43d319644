// Evaluated first, as a script, before the MathJax files are imported as
// modules in the formula typesetter's script engine: there is no browser,
// no module loader and no event loop. What is declared here is global.

// MathJax reports on the console; the program has nowhere to show that.
var console = {
  log: function () {},
  info: function () {},
  warn: function () {},
  error: function () {},
  debug: function () {}
};

var MathJax = {
  loader: {
    // Every component the typesetter needs is evaluated beforehand; anything
    // else (a \require of an outside package, say) fails instead of being
    // fetched.
    load: [],
    require: function (name) {
      throw new Error('MathJax may not load ' + name);
    },
    // The program calls MathJax.startup.defaultReady() itself once the files
    // are in: promise reactions would run only when an event loop turns.
    ready: function () {}
  },
  startup: {
    typeset: false,
    ready: function () {}
  },
  svg: {
    // Each formula carries its own glyph paths, so that it stands alone.
    fontCache: 'none'
  }
};

// The box behind a TeX error message: MathJax colours it through a style
// sheet that a lone SVG does not carry, so it would take the text colour and
// hide the message. It stays clear; the message shows in the formula colour.
function clearErrorBackgrounds(adaptor, node) {
  var kind = adaptor.kind(node);
  if (kind.charAt(0) === '#')
    return; // text and comments
  if (kind === 'rect' && adaptor.getAttribute(node, 'data-background') && !adaptor.getAttribute(node, 'fill'))
    adaptor.setAttribute(node, 'fill', 'none');
  var children = adaptor.childNodes(node) || [];
  for (var i = 0; i < children.length; ++i)
    clearErrorBackgrounds(adaptor, children[i]);
}

// One formula as display math: the root svg element as text, its size and
// its vertical alignment as MathJax writes them (in ex). The colour goes on
// the root, where the paths that name no colour of their own take it from.
function typesetFormula(tex, color) {
  for (var attempt = 1;; ++attempt) {
    try {
      return typesetFormulaOnce(tex, color);
    } catch (error) {
      if (!isFirstSetThroughInheritedSetter(error) || attempt >= maximumTypesetAttempts)
        throw error;
    }
  }
}

// MathJax runs as ES modules (their compiled code is in the program). In
// modules our engine remembers where each property assignment found the
// property; the first time a place assigns through a setter inherited from
// a prototype, and that setter adds a property to the object, it makes the
// assignment but then raises a bare TypeError (strict code). From then on
// that place takes the general path and is right. A conversion stopped that
// way left nothing behind that the next one reads, so it is run again; each
// time one more such place is past (a first formula meets one; later ones
// seldom any). A real error can start bare too (calling what is no function
// through such a place the first time) but says what it is the next time;
// the bound is there should one stay bare.
var maximumTypesetAttempts = 16;

function isFirstSetThroughInheritedSetter(error) {
  return error instanceof TypeError && error.message === 'Type error';
}

function typesetFormulaOnce(tex, color) {
  var adaptor = MathJax.startup.adaptor;
  var container = MathJax.tex2svg(tex, { display: true });
  var svg = adaptor.firstChild(container);
  adaptor.setAttribute(svg, 'color', color);
  clearErrorBackgrounds(adaptor, svg);
  return {
    svg: adaptor.outerHTML(svg),
    width: String(adaptor.getAttribute(svg, 'width')),
    height: String(adaptor.getAttribute(svg, 'height')),
    style: String(adaptor.getAttribute(svg, 'style'))
  };
}
