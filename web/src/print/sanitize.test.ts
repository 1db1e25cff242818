// @vitest-environment jsdom
// The sanitiser needs a full DOM: happy-dom lets event attributes through.
import { describe, expect, it } from 'vitest'
import { sanitizePrintHtml } from './sanitize'

describe('sanitizePrintHtml', () => {
  it.each([
    ['<img src=x onerror="parent.alert(1)">', '<img src="x">'],
    ['<script>alert(1)</script><p>a</p>', '<p>a</p>'],
    ['<a href="javascript:alert(1)">x</a>', '<a>x</a>'],
    ['<svg><animate onbegin="alert(1)"></animate></svg>', '<svg></svg>'],
    ['<iframe src="app://localhost/"></iframe>', ''],
    ['<meta http-equiv="refresh" content="0;url=http://127.0.0.1:17521">', ''],
    [
      '<div style="width:10mm" class="hiprint-printPaper">&lt;b&gt;</div>',
      '<div style="width:10mm" class="hiprint-printPaper">&lt;b&gt;</div>',
    ],
    [
      '<style>.hiprint-printPaper{page-break-after:always}</style><p>1</p>',
      '<style>.hiprint-printPaper{page-break-after:always}</style><p>1</p>',
    ],
  ])('%s → %s', (html, clean) => {
    expect(sanitizePrintHtml(html)).toBe(clean)
  })
})
