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

const coreFile = path.join(libFolder, 'core.js');
let core = read(coreFile);
const protoLine = /^[ \t]*__proto__: null,[ \t]*\r?\n/m;
if (!protoLine.test(core))
  fail(`${coreFile}: the "__proto__: null," line is missing; the patch no longer applies`);
core = patchText(core.replace(protoLine, ''), 'core.js');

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
