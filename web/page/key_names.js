// The key pressed. WebKitGTK names Tab pressed with Shift "Unidentified"; its code still says Tab.
export const keyOf = (event) => (event.key === 'Unidentified' ? event.code : event.key);
