// Evaluated before the highlight.js pack, in the same script engine, to bring
// three behaviours in line with the other engines the library is written for.

// "source" of a regular expression: this engine puts a backslash before every
// "/", even one already escaped, so "\/" comes back as "\\/". The library
// builds its patterns by joining sources, so exactly one backslash before
// each "/" is taken away again.
(function () {
  var descriptor = Object.getOwnPropertyDescriptor(RegExp.prototype, 'source');
  var originalSource = descriptor.get;
  Object.defineProperty(RegExp.prototype, 'source', {
    configurable: true,
    enumerable: false,
    get: function () {
      return originalSource.call(this).replace(/\\\//g, '/');
    }
  });
})();

// A stable Array.prototype.sort that sees every element: this engine's own
// sort is unstable and misses elements added with unshift.
(function () {
  function defaultCompare(a, b) {
    var x = String(a);
    var y = String(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  function mergeSort(items, compare) {
    if (items.length < 2)
      return items;
    var middle = items.length >> 1;
    var left = mergeSort(items.slice(0, middle), compare);
    var right = mergeSort(items.slice(middle), compare);
    var result = [];
    var i = 0;
    var j = 0;
    while (i < left.length && j < right.length) {
      // Ties keep the left (earlier) element first.
      if (compare(right[j], left[i]) < 0)
        result.push(right[j++]);
      else
        result.push(left[i++]);
    }
    while (i < left.length)
      result.push(left[i++]);
    while (j < right.length)
      result.push(right[j++]);
    return result;
  }
  Object.defineProperty(Array.prototype, 'sort', {
    configurable: true,
    writable: true,
    enumerable: false,
    value: function (comparator) {
      if (comparator !== undefined && typeof comparator !== 'function')
        throw new TypeError('The comparison function must be either a function or undefined');
      var compare = comparator === undefined ? defaultCompare : function (a, b) {
        var r = Number(comparator(a, b));
        return r !== r ? 0 : r;
      };
      var length = this.length >>> 0;
      var values = [];
      var undefinedCount = 0;
      for (var k = 0; k < length; ++k) {
        if (!(k in this))
          continue;
        if (this[k] === undefined)
          ++undefinedCount;
        else
          values.push(this[k]);
      }
      var sorted = mergeSort(values, compare);
      var index = 0;
      for (; index < sorted.length; ++index)
        this[index] = sorted[index];
      for (var u = 0; u < undefinedCount; ++u)
        this[index++] = undefined;
      for (; index < length; ++index)
        delete this[index];
      return this;
    }
  });
})();

// The library reports deprecations and warnings on the console; the program
// has none to offer, so they go nowhere.
var console = {
  log: function () {},
  info: function () {},
  warn: function () {},
  error: function () {},
  debug: function () {}
};
