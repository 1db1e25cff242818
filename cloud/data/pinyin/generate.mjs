// Writes the table of pinyin initials as a C++ header, from the Unihan
// readings that the unicode-data package installs. Each Han character takes
// the first letter of its first kMandarin reading, the common one.
// Usage: node generate.mjs <Unihan_Readings.txt.bz2> <output header>
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';

const [readings, output] = process.argv.slice(2);
if (!readings || !output) throw new Error('usage: node generate.mjs <Unihan_Readings.txt.bz2> <output header>');

// A new segment starts after this many characters without a reading, so
// the table stays small without a lookup per character.
const longestGap = 64;
const none = '-';

const text = execFileSync('bzip2', ['-dc', readings], { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
const initials = new Map();
for (const line of text.split('\n')) {
  const [field, key, value] = line.split('\t');
  if (key !== 'kMandarin' || !field.startsWith('U+')) continue;
  const codepoint = Number.parseInt(field.slice(2), 16);
  // Tone marks decompose off the letter: "ǎ" → "a", "ḿ" → "m", "ê" → "e".
  const letter = value.normalize('NFD')[0].toLowerCase();
  if (!/^[a-z]$/.test(letter)) throw new Error(`unexpected reading ${line}`);
  initials.set(codepoint, letter);
}
if (initials.size < 40000) throw new Error(`only ${initials.size} readings found in ${readings}`);

const codepoints = [...initials.keys()].sort((a, b) => a - b);
const segments = [];
for (const codepoint of codepoints) {
  const last = segments.at(-1);
  if (last && codepoint - (last.first + last.letters.length) <= longestGap) {
    last.letters += none.repeat(codepoint - (last.first + last.letters.length)) + initials.get(codepoint);
  } else {
    segments.push({ first: codepoint, letters: initials.get(codepoint) });
  }
}

const entries = segments.map(({ first, letters }) => `    {0x${first.toString(16).toUpperCase()}, "${letters}"},`).join('\n');
writeFileSync(
  output,
  `// Generated from Unihan_Readings.txt by cloud/data/pinyin/generate.mjs; do not edit.
#pragma once
#include <string_view>

namespace cloud::pinyin {
// letters[i] is the initial of first + i, or '${none}' when it has no reading.
struct InitialsSegment {
    char32_t first;
    std::string_view letters;
};
inline constexpr InitialsSegment initials_segments[] = {
${entries}
};
}
`,
);
