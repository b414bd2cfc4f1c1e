// The page's messages: a bar above the instrument that covers nothing (a
// wrong address value, a refused file), each line closed on its own; and the
// panel of a failure that stopped the program.

export function showMessage(text) {
  const bar = document.getElementById('messages');
  for (const old of bar.children) {
    if (old.firstChild.textContent === text) return;
  }
  const close = document.createElement('button');
  close.type = 'button';
  close.textContent = '×';
  close.title = 'Close this message';
  const line = document.createElement('p');
  line.append(document.createElement('span'), close);
  line.firstChild.textContent = text;
  close.addEventListener('click', () => {
    line.remove();
    bar.hidden = bar.children.length === 0;
    window.dispatchEvent(new Event('resize'));
  });
  bar.append(line);
  bar.hidden = false;
  window.dispatchEvent(new Event('resize'));
}

export function messages() {
  return [...document.getElementById('messages').children].map((p) => p.firstChild.textContent);
}

export function showFailure(text) {
  document.getElementById('error-text').textContent = String(text);
  document.getElementById('error').hidden = false;
}
