// How a list screen sits in the window, measured in the page rather than in pictures.

/** How the page and one table sit at the window's size: every figure in CSS pixels. */
export async function tableFit(page, columnTitles) {
  return page.evaluate((titles) => {
    const table = document.querySelector('.gi-table .arco-table');
    const box = table.getBoundingClientRect();
    const header = [...table.querySelectorAll('thead th')];
    const shown = titles.filter((title) => {
      const cell = header.find((th) => th.textContent.trim() === title);
      const rect = cell?.getBoundingClientRect();
      return rect && rect.width > 0 && rect.left >= box.left - 1 && rect.right <= box.right + 1;
    });
    return {
      pageOverflow: document.documentElement.scrollWidth - window.innerWidth,
      tableOverflow: box.right - window.innerWidth,
      shown,
    };
  }, columnTitles);
}
