#!/usr/bin/env node
// Writes the one script file that the code highlighter loads: highlight.js's
// core and every grammar of its lib/languages folder, each wrapped so that its
// CommonJS "module.exports" is taken without a module loader, every grammar
// registered under its file name.
//
// The program's script engine cannot run the library as published, so the
// text is patched on the way (each patch must apply, or the build fails):
//  - the core's frozen module object is written with a "__proto__: null"
//    literal, which that engine makes an own property; the line goes;
//  - Unicode property escapes (\p{...}) are not understood; each becomes the
//    explicit ranges of the Basic Multilingual Plane that node finds for the
//    property now, in brackets unless it already stands inside a class;
//  - grammars that ask for Unicode-mode regular expressions get plain ones,
//    as that engine mishandles lastIndex in Unicode mode.
//
// Three more patches make the core cheaper in that engine without changing
// any answer (the golden samples compare the output with node's):
//  - the end of a mode is tested where the match stands, by a search from
//    there with a global twin of the end pattern, instead of on a copy of the whole remaining code for
//    every end match (that engine copies substrings, so the copies made a
//    long block cost its square, and most of the garbage collections);
//    where an assertion could see the character before the match
//    differently in the copy ("^", "\b", "\B", look-behinds) the copy is
//    still made;
//  - text without a character to escape is handed back as it came, not
//    through five replacements;
//  - the matching rule's group is found by a plain loop, not a callback.
//
// usage: make-highlight-pack.js HIGHLIGHT_JS_LIB_FOLDER OUTPUT_FILE
'use strict';

const fs = require('fs');
const path = require('path');

function fail(message) {
  process.stderr.write(`make-highlight-pack: ${message}\n`);
  process.exit(1);
}

if (process.argv.length !== 4)
  fail('usage: make-highlight-pack.js HIGHLIGHT_JS_LIB_FOLDER OUTPUT_FILE');
const libFolder = process.argv[2];
const outputFile = process.argv[3];

const hex = (codePoint) => '\\u' + codePoint.toString(16).toUpperCase().padStart(4, '0');

// The BMP code points with the property, as "a-b" range text without brackets.
const rangeCache = new Map();
function bmpRanges(property) {
  if (rangeCache.has(property))
    return rangeCache.get(property);
  let test;
  try {
    test = new RegExp(`^\\p{${property}}$`, 'u');
  } catch (e) {
    fail(`node does not know the Unicode property ${property}`);
  }
  const parts = [];
  let start = -1;
  for (let cp = 0; cp <= 0x10000; ++cp) {
    const has = cp < 0x10000 && test.test(String.fromCharCode(cp));
    if (has && start < 0)
      start = cp;
    if (!has && start >= 0) {
      const end = cp - 1;
      parts.push(start === end ? hex(start) : `${hex(start)}-${hex(end)}`);
      start = -1;
    }
  }
  if (parts.length === 0)
    fail(`the Unicode property ${property} has no characters in the BMP`);
  const text = parts.join('');
  rangeCache.set(property, text);
  return text;
}

// True when the position on the line lies inside a regular-expression
// character class ("[...]"); backslash escapes are skipped.
function insideClass(line, position) {
  let inside = false;
  for (let i = 0; i < position; ++i) {
    const c = line[i];
    if (c === '\\') {
      ++i;
      continue;
    }
    if (c === '[')
      inside = true;
    else if (c === ']')
      inside = false;
  }
  return inside;
}

// Replaces each \p{X} (or \\p{X} inside a string literal, where the
// backslashes of the ranges must be doubled as well).
function replacePropertyEscapes(text, fileName) {
  return text.split('\n').map((line) => {
    let result = '';
    let last = 0;
    const pattern = /(\\\\|\\)p\{([A-Za-z_]+)\}/g;
    let match;
    while ((match = pattern.exec(line)) !== null) {
      const doubled = match[1].length === 2;
      let ranges = bmpRanges(match[2]);
      if (doubled)
        ranges = ranges.replace(/\\/g, '\\\\');
      const replacement = insideClass(line, match.index) ? ranges : `[${ranges}]`;
      result += line.slice(last, match.index) + replacement;
      last = match.index + match[0].length;
    }
    return result + line.slice(last);
  }).join('\n');
}

function patchText(text, fileName) {
  let patched = replacePropertyEscapes(text, fileName);
  if (/\\p\{/.test(patched))
    fail(`${fileName}: a Unicode property escape is left that the pack cannot replace`);
  if (/unicodeRegex:\s*true/.test(patched))
    patched = patched.replace(/unicodeRegex:\s*true/g, 'unicodeRegex: false');
  return patched;
}

function wrapped(text, fileName) {
  return `(function () {\nvar module = { exports: {} };\nvar exports = module.exports;\n// ${fileName}\n${text}\n` +
         `return module.exports;\n})()`;
}

function read(file) {
  try {
    return fs.readFileSync(file, 'utf8');
  } catch (e) {
    fail(`cannot read ${file}: ${e.message}`);
  }
}

// Each [text, replacement] of corePatches must be found exactly once.
function replacedOnce(text, before, after, fileName) {
  const at = text.indexOf(before);
  if (at < 0 || text.indexOf(before, at + 1) >= 0)
    fail(`${fileName}: "${before.split('\n')[0]}" is not found exactly once; the patch no longer applies`);
  return text.slice(0, at) + after + text.slice(at + before.length);
}

// startsWith(re, text.substring(at)) without the copy. The copy's first
// character has nothing before it, so only assertions that look behind the
// start can answer differently on the whole text: "^" unless a line break
// precedes, "\b" and "\B" when a word character precedes, and look-behinds.
// A pattern using one of those in such a place is still asked on the copy.
const matchesAtFunction = `
function behindStartUse(re) {
  const s = re.source;
  const use = { caret: false, boundary: false, lookBehind: false };
  // A mode's default end: one of the two holds wherever it is asked.
  if (s === '\\\\B|\\\\b') return use;
  let inClass = false;
  for (let i = 0; i < s.length; ++i) {
    const c = s[i];
    if (c === '\\\\') {
      if (!inClass && (s[i + 1] === 'b' || s[i + 1] === 'B')) use.boundary = true;
      ++i;
    } else if (inClass) {
      if (c === ']') inClass = false;
    } else if (c === '[') {
      inClass = true;
    } else if (c === '^') {
      use.caret = true;
    } else if (c === '(' && s[i + 1] === '?' && s[i + 2] === '<') {
      use.lookBehind = true;
    }
  }
  return use;
}

function matchesAt(re, text, at) {
  if (!re) return false;
  if (re.global || re.sticky) return startsWith(re, text.substring(at));
  if (at > 0) {
    if (re.__behindStartUse === undefined) re.__behindStartUse = behindStartUse(re);
    const use = re.__behindStartUse;
    const before = text.charCodeAt(at - 1);
    const lineBreak = re.multiline && (before === 10 || before === 13 || before === 0x2028 || before === 0x2029);
    const copyNeeded = use.lookBehind ||
      (!lineBreak && (use.caret || (use.boundary && (re.unicode || /\\w/.test(text[at - 1])))));
    if (copyNeeded) return startsWith(re, text.substring(at));
  }
  // Searched from there rather than sticky: the engine's sticky patterns
  // miss some matches that a search finds (a look-ahead ending in "$").
  if (re.__searchTwin === undefined) {
    re.__searchTwin = new RegExp(re.source,
      (re.ignoreCase ? 'i' : '') + (re.multiline ? 'm' : '') + (re.unicode ? 'u' : '') + 'g');
  }
  const twin = re.__searchTwin;
  twin.lastIndex = at;
  const match = twin.exec(text);
  return match !== null && match.index === at;
}
`;

const corePatches = [
  ['function startsWith(re, lexeme) {\n  const match = re && re.exec(lexeme);\n  return match && match.index === 0;\n}\n',
   'function startsWith(re, lexeme) {\n  const match = re && re.exec(lexeme);\n  return match && match.index === 0;\n}\n' +
   matchesAtFunction],
  ['let matched = startsWith(mode.endRe, matchPlusRemainder);',
   'let matched = matchesAt(mode.endRe, matchPlusRemainder.text, matchPlusRemainder.at);'],
  ['const matchPlusRemainder = codeToHighlight.substring(match.index);',
   'const matchPlusRemainder = { text: codeToHighlight, at: match.index };'],
  ['function escapeHTML(value) {\n  return value\n',
   'function escapeHTML(value) {\n  if (!/[&<>"\']/.test(value)) return value;\n  return value\n'],
  ['const i = match.findIndex((el, i) => i > 0 && el !== undefined);',
   'let i = 1;\n      while (i < match.length && match[i] === undefined) ++i;\n      if (i === match.length) i = -1;'],
];

const coreFile = path.join(libFolder, 'core.js');
let core = read(coreFile);
const protoLine = /^[ \t]*__proto__: null,[ \t]*\r?\n/m;
if (!protoLine.test(core))
  fail(`${coreFile}: the "__proto__: null," line is missing; the patch no longer applies`);
core = patchText(core.replace(protoLine, ''), 'core.js');
for (const [before, after] of corePatches)
  core = replacedOnce(core, before, after, coreFile);

const languagesFolder = path.join(libFolder, 'languages');
const grammarFiles = fs.readdirSync(languagesFolder)
  .filter((name) => name.endsWith('.js') && !name.endsWith('.js.js'))
  .sort();
if (grammarFiles.length === 0)
  fail(`${languagesFolder}: no grammars`);

const parts = [];
parts.push('var hljs = ' + wrapped(core, 'core.js') + ';');
for (const file of grammarFiles) {
  const name = file.slice(0, -3);
  const text = patchText(read(path.join(languagesFolder, file)), file);
  parts.push(`hljs.registerLanguage(${JSON.stringify(name)}, ${wrapped(text, file)});`);
}

const version = JSON.parse(read(path.join(libFolder, '..', 'package.json'))).version;
const output = `// highlight.js ${version} with ${grammarFiles.length} grammars, patched for the program's script engine.\n` +
               parts.join('\n') + '\n';
fs.mkdirSync(path.dirname(outputFile), { recursive: true });
const temporary = outputFile + '.tmp';
fs.writeFileSync(temporary, output);
fs.renameSync(temporary, outputFile);
